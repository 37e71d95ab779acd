/*
 * Holds what the ADO objects share, namely the raising of errors, name comparison and lookup in
 * collections, and plays the connection. Statements from a connection, a command or a record set
 * pass through Connection::Run to the link, and Outcome turns the answer into what Execute
 * returns. While link_ is null the connection is closed, and OpenLink raises.
 */
#include <algorithm>
#include <cctype>

#include "windows/ado.h"

namespace brellin::standin::ado {
namespace {

const char* Describe(Fault fault) {
  switch (fault) {
    case Fault::kInvalidArgument:
      return "Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.";
    case Fault::kNoCurrentRecord:
      return "Either BOF or EOF is True. Requested operation requires a current record.";
    case Fault::kInTransaction:
      return "Connection object cannot be explicitly closed while in a transaction.";
    case Fault::kItemNotFound:
      return "Item cannot be found in the collection corresponding to the requested name or ordinal.";
    case Fault::kWrongValueType:
      return "Application uses a value of the wrong type for the current operation.";
    case Fault::kObjectClosed:
      return "Operation is not allowed when the object is closed.";
    case Fault::kObjectOpen:
      return "Operation is not allowed when the object is open.";
    case Fault::kProviderNotFound:
      return "Provider cannot be found. It may not be properly installed.";
    case Fault::kInvalidParameter:
      return "Parameter object is improperly defined. Inconsistent or incomplete information was provided.";
    case Fault::kInvalidConnection:
      return "The connection cannot be used to perform this operation. It is either closed or invalid.";
  }
  return "";
}

bool NamesOracleProvider(std::string connection_string) {
  std::ranges::transform(connection_string, connection_string.begin(),
                         [](unsigned char c) { return std::tolower(c); });
  return connection_string.find("provider=oraoledb.oracle") != std::string::npos;
}

}  // namespace

void Raise(Fault fault, const std::string& detail) {
  throw ComError(AutomationError(static_cast<int>(fault)), "ADODB",
                 Describe(fault) + (detail.empty() ? "" : " (" + detail + ")"));
}

bool SameName(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    // Case is ignored only for ASCII, so "no" equals "NO", while bytes from 0x80 up must be
    // identical. The unsigned parameters keep tolower within its valid range.
    return x == y || (x < 0x80 && std::tolower(x) == std::tolower(y));
  });
}

Item::Item(std::string name) : name_(std::move(name)) {
  Property(L"Name", [this] { return name_; });
}

Collection::Collection() {
  Property(L"Count", [this] { return static_cast<int>(items.size()); });
  IndexedProperty(L"Item", [this](const Arguments& arguments) { return Find(arguments[0]); });
  MakeDefault();
}

// A text is looked up by name, and the first of several equal names wins. Anything else is a
// position from 0; a negative one becomes a huge size_t and fails the bounds test like one past
// the end.
Item* Collection::Find(const Variant& name_or_position) const {
  const std::string key = name_or_position.ToText();
  if (name_or_position.vt == VT_BSTR) {
    for (const ComPtr<Item>& item : items) {
      if (SameName(item->name(), key)) return item.Get();
    }
  } else if (const size_t position = name_or_position.ToLong(); position < items.size()) {
    return items[position].Get();
  }
  Raise(Fault::kItemNotFound, key);
}

Connection::Connection() {
  Property(L"CursorLocation", &cursor_location_);
  Property(L"State", [this] { return link_ ? 1 : 0; });
  Method(L"Open", 4, [this](const Arguments& arguments) { Open(arguments.Or(0, "").ToText()); });
  Method(L"Close", [this] { Close(); });
  Method(L"BeginTrans", [this] {
    OpenLink().Ask("begin");
    // Set after Ask, so that a begin that throws does not leave the connection in a transaction.
    in_transaction_ = true;
    return 1;
  });
  Method(L"CommitTrans", [this] { EndTransaction("commit"); });
  Method(L"RollbackTrans", [this] { EndTransaction("rollback"); });
  Method(L"Execute", 3,
         [this](const Arguments& arguments) { return Outcome(Run(arguments[0].ToText()), arguments, 1, 2); });
}

ComPtr<Connection> Connection::From(const Variant& value) {
  ComPtr<Connection> connection = Unwrap<Connection>(value);
  // Nothing, a foreign object, a connection string and a closed connection all end in this same
  // error.
  if (!connection.Get() || !connection->link_) Raise(Fault::kInvalidConnection);
  return connection;
}

Json Connection::Run(const std::string& text, Json parameters, bool returns_cursor) {
  return OpenLink().Ask(returns_cursor ? "cursor" : "run",
                        {{"text", text}, {"parameters", std::move(parameters)}});
}

void Connection::Open(const std::string& connection_string) {
  if (link_) Raise(Fault::kObjectOpen);
  if (!NamesOracleProvider(connection_string)) Raise(Fault::kProviderNotFound);
  // The link stays local until the server has answered. If Ask throws, link_ is still null, State
  // is still 0 and Open can be called again.
  auto link = std::make_unique<Link>();
  link->Ask("open", {{"connection_string", connection_string}});
  link_ = std::move(link);
}

void Connection::Close() {
  if (in_transaction_) Raise(Fault::kInTransaction);
  OpenLink().Ask("close");
  // Dropped only after the answer, so a close that throws leaves the connection open.
  link_.reset();
}

void Connection::EndTransaction(const char* call) {
  OpenLink().Ask(call);
  // A commit that throws leaves the flag set, and Close keeps raising until a commit or rollback
  // gets through.
  in_transaction_ = false;
}

Link& Connection::OpenLink() const {
  if (!link_) Raise(Fault::kObjectClosed);
  return *link_;
}

// The two positions differ between callers: RecordsAffected is argument 0 of a command's Execute
// but argument 1 of a connection's.
Variant Outcome(const Json& answer, const Arguments& arguments, size_t records_affected, size_t options) {
  constexpr int kExecuteNoRecords = 128;
  arguments.SetOutput(records_affected, answer.value("affected", -1));
  const int chosen = arguments.Or(options, -1).ToLong();
  // -1 stands for no options and needs its own test, because all its bits are set and it would
  // match 128. Options of 129 give Nothing, and 1 gives a record set.
  if (chosen != -1 && (chosen & kExecuteNoRecords)) return static_cast<IDispatch*>(nullptr);
  const ComPtr<Recordset> rows = Make<Recordset>();
  rows->Load(answer);
  return rows.Get();
}

}  // namespace brellin::standin::ado
