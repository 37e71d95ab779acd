// The HIS database through ADO. Its objects are called by name, because their interface ids differ between
// Windows versions.
#pragma once

#include <memory>

#include "foundation/ports.h"
#include "windows/base/object.h"

namespace brellin::win {

class AdoDriver final : public DatabaseDriver {
 public:
  std::shared_ptr<DatabaseConnection> NewConnection() override;
};

// A connection that stays the HIS's: letting go of it neither closes it nor ends its transaction. Null for a
// null object.
std::shared_ptr<DatabaseConnection> BorrowConnection(const Object& connection);

// The ADO object behind a connection that came from this file.
const Object& AdoObjectOf(DatabaseConnection& connection);

// All rows of a record set of the HIS, wherever it stands and whatever its filter hides. Clears the filter.
RecordSet CopyRecordSet(const Object& recordset);

}  // namespace brellin::win
