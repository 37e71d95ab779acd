/*
 * Runs the library's database commands through ADO objects. Every command is prepared anew on the
 * one connection, and results are copied whole into a RecordSet, so callers never hold an ADO
 * cursor. A connection is either the library's, which is rolled back and closed on destruction, or
 * the HIS's, which is left as it stands. Record sets that the HIS hands over are copied in the
 * same way, but stay open.
 */
#include "windows/adapters/ado_database.h"

#include <utility>

#include "foundation/error.h"

namespace brellin::win {
namespace {

constexpr TextView kConnectionClass = u"ADODB.Connection";

// Values of ADO's own enumerations, spelled out because the objects are called by name.
constexpr int32_t adCmdText = 1;
constexpr int32_t adCmdStoredProc = 4;
constexpr int32_t adExecuteNoRecords = 128;
constexpr int32_t adFilterNone = 0;
constexpr int32_t adParamInput = 1;
constexpr int32_t adStateOpen = 1;
constexpr int32_t adUseServer = 2;

// `State` is a set of bits: an open object that is still executing reports 1 + 4 = 5, so a
// comparison with 1 would call it closed.
bool HasOpenState(const Object& object) { return object.Get(u"State").ToLong() & adStateOpen; }

std::vector<RecordSet::Column> ColumnsOf(const Object& recordset) {
  const Object fields = recordset.GetChild(u"Fields");
  std::vector<RecordSet::Column> columns;
  for (int32_t i = 0, count = fields.Get(u"Count").ToLong(); i < count; ++i) {
    columns.push_back({.name = fields.GetChild(u"Item", {i}).Get(u"Name").ToText()});
  }
  return columns;
}

RecordSet ReadRemainingRows(const Object& recordset) {
  RecordSet rows(ColumnsOf(recordset));
  if (recordset.Get(u"EOF").ToBool()) return rows;  // GetRows would raise.

  // Fetches from the current row to the end in one call and leaves the record set at its end. The
  // array has fields as its first dimension and rows as its second, so 3 columns and 50 rows give
  // `Length(2)` = 50, and an element is addressed by column, then row.
  const Variant cells = recordset.Call(u"GetRows");
  const int32_t width = std::ssize(rows.columns());
  for (int32_t row = 0, count = cells.Length(2); row < count; ++row) {
    RecordSet::Row values;
    values.reserve(width);
    for (int32_t column = 0; column < width; ++column) {
      values.push_back(cells.Element({column, row}).ToValue());
    }
    rows.Append(std::move(values));
  }
  return rows;
}

// A statement without a result gives a closed record set.
RecordSet ReadAndClose(const Object& recordset) {
  if (!recordset || !HasOpenState(recordset)) return {};
  RecordSet rows = ReadRemainingRows(recordset);
  recordset.Call(u"Close");
  return rows;
}

class AdoConnection final : public DatabaseConnection {
 public:
  // Decides only what the destructor does; commands run alike for both.
  enum class Owner { kLibrary, kHis };

  AdoConnection(Object connection, Owner owner) : connection_(std::move(connection)), owner_(owner) {}

  ~AdoConnection() override {
    if (owner_ == Owner::kLibrary) TryToClose();
  }

  const Object& object() const { return connection_; }

  bool IsOpen() override { return HasOpenState(connection_); }

  void Open(TextView connection_string) override {
    // Must be set before opening, so that the record sets of this connection take it over.
    connection_.Put(u"CursorLocation", {adUseServer});
    connection_.Call(u"Open", {connection_string});
  }

  RecordSet Query(const Command& command) override {
    return ReadAndClose(Object(Prepare(command, adCmdText).Call(u"Execute")));
  }

  RecordSet QueryCursor(const Command& command) override {
    const Object call = Prepare(command, adCmdStoredProc);
    // The provider's properties appear only once the command has its connection.
    const Object returns_cursor = call.GetChild(u"Properties").GetChild(u"Item", {u"PLSQLRSet"});
    returns_cursor.Put(u"Value", {true});
    const Object recordset(call.Call(u"Execute"));
    // Switched off again once the cursor is there; the rows are read afterwards.
    returns_cursor.Put(u"Value", {false});
    return ReadAndClose(recordset);
  }

  int32_t Execute(const Command& command) override {
    Variant affected = 0;
    Prepare(command, adCmdText)
        .Call(u"Execute",
              {Variant::ReferenceTo(affected), Variant::Missing(), adCmdText | adExecuteNoRecords});
    return affected.ToLong();
  }

  void Begin() override {
    connection_.Call(u"BeginTrans");
    // Set only after ADO has agreed. In the same way, a commit or rollback that raises leaves the
    // flag on, and the destructor tries a rollback.
    in_transaction_ = true;
  }

  void Commit() override {
    connection_.Call(u"CommitTrans");
    in_transaction_ = false;
  }

  void Rollback() override {
    connection_.Call(u"RollbackTrans");
    in_transaction_ = false;
  }

 private:
  // The parameters come first: a command that knows its connection and text may ask the server for them.
  Object Prepare(const Command& command, int32_t command_type) const {
    const Object prepared = Object::Create(u"ADODB.Command");
    const Object parameters = prepared.GetChild(u"Parameters");
    // ADO binds parameters by position unless told otherwise, so their order must be that of the
    // placeholders in the text.
    for (const auto& [name, type, size, value] : command.parameters) {
      const Variant parameter =
          prepared.Call(u"CreateParameter",
                        {name, static_cast<int32_t>(type), adParamInput, size, Variant::FromValue(value)});
      parameters.Call(u"Append", {parameter});
    }
    // Assigned by value, it would make ADO open a second connection, outside the transaction.
    prepared.PutReference(u"ActiveConnection", connection_);
    prepared.Put(u"CommandType", {command_type});
    prepared.Put(u"CommandText", {command.text});
    return prepared;
  }

  // ADO refuses to close inside a transaction, and on a broken link the rollback fails as well.
  void TryToClose() noexcept {
    try {
      // If this raises, the close is skipped and the handler below takes over.
      if (in_transaction_) Rollback();
      if (IsOpen()) connection_.Call(u"Close");
    } catch (const std::exception&) {
      // Releasing the object ends its session all the same.
    }
  }

  Object connection_;
  Owner owner_;
  bool in_transaction_ = false;  // One that the library began; ADO does not tell about the HIS's.
};

}  // namespace

std::shared_ptr<DatabaseConnection> AdoDriver::NewConnection() {
  // The connection is not open yet; the caller must call Open first.
  return std::make_shared<AdoConnection>(Object::Create(kConnectionClass), AdoConnection::Owner::kLibrary);
}

std::shared_ptr<DatabaseConnection> BorrowConnection(const Object& connection) {
  // It shares the HIS's ADO object, so commands run inside whatever transaction the HIS has open.
  return connection ? std::make_shared<AdoConnection>(connection, AdoConnection::Owner::kHis) : nullptr;
}

const Object& AdoObjectOf(DatabaseConnection& connection) {
  // Raises `std::bad_cast` for any other kind of connection. The reference lasts no longer than
  // the connection does.
  return dynamic_cast<AdoConnection&>(connection).object();
}

RecordSet CopyRecordSet(const Object& recordset) {
  // Comes first, because the tests for the ends see only the rows that the filter lets through.
  recordset.Put(u"Filter", {adFilterNone});
  const bool empty = recordset.Get(u"BOF").ToBool() && recordset.Get(u"EOF").ToBool();
  // Raises on an empty record set, hence the test. The record set's old position is not restored.
  if (!empty) recordset.Call(u"MoveFirst");
  return ReadRemainingRows(recordset);
}

}  // namespace brellin::win
