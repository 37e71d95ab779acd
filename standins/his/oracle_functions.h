// Oracle's arithmetic and conversions, where SQLite's differ.
#pragma once

#include "foundation/decimal.h"
#include "his/sqlite.h"

namespace brellin::standin {

// Defines the functions named ora_... that translated statements use.
void DefineOracleFunctions(Sqlite& database);

// A text that is no number raises ORA-01722. The cell must not be null.
Decimal ToDecimal(const Cell& cell);

// Whole numbers are kept exactly.
Cell ToCell(const Decimal& number);

}  // namespace brellin::standin
