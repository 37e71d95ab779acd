// Statements on the thread's connection. Values always travel as bind parameters, inside whatever transaction
// is open. Nothing is caught here. A caption names a statement for the reader and takes no part in running
// it.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "foundation/date_time.h"
#include "foundation/his.h"
#include "foundation/record_set.h"
#include "foundation/text.h"
#include "foundation/value.h"

namespace brellin {

inline constexpr int32_t kNumericSize = 30;
inline constexpr int32_t kSmallestTextSize = 200;

// PAR0, PAR1, ...
Text ParameterName(size_t position);

// The value of a placeholder: [1] is the first. A list gives its next element to each occurrence.
using SqlValue = std::variant<Value, std::vector<Value>>;

// Turns the placeholders into markers and parameters. Only 32-bit integers, doubles, currency amounts, texts
// and date-times are bound; another value leaves its marker without a parameter, which the provider refuses.
Command BindPlaceholders(const His& his, TextView sql, const std::vector<SqlValue>& values);

// A text parameter that is large enough for the text; a long text from 2,000 bytes on.
Parameter TextOrLongTextParameter(const His& his, Text name, Text text);

// Runs a query, and keeps its text in `gstrSQL`.
template <typename... Values>
RecordSet OpenSQLRecord(His& his, TextView sql, [[maybe_unused]] TextView caption, const Values&... values) {
  his.gstrSQL = sql;
  return his.Connection()->Query(BindPlaceholders(his, sql, {SqlValue(values)...}));
}

// Runs a statement without fetching rows, and keeps its text in `gstrSQL`. It has one "?" for each value, and
// its texts may be of any length. Returns the number of rows changed.
int32_t ExecuteSQL(His& his, TextView sql, const std::vector<Value>& values = {});

// Runs a stored procedure that returns a ref cursor. `owner` may be empty.
RecordSet OpenCursor(His& his, TextView caption, TextView owner, TextView procedure,
                     const std::vector<Value>& values);

// One database call each time. Day zero when the server gives no row.
DateTime GetServerDate(His& his);

// Ends a transaction that the library began on its own connection. If the rollback fails the connection is
// given up, so that what it still holds can never be committed along with a later request.
void RollBackOrDisconnect(His& his);

}  // namespace brellin
