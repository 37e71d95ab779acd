// The ADO objects, with the Oracle provider behind them played by the HIS stand-in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "windows/automation_object.h"
#include "windows/link.h"

namespace brellin::standin::ado {

// ADO's own error numbers.
enum class Fault {
  kInvalidArgument = 3001,
  kNoCurrentRecord = 3021,
  kInTransaction = 3246,
  kItemNotFound = 3265,
  kWrongValueType = 3421,
  kObjectClosed = 3704,
  kObjectOpen = 3705,
  kProviderNotFound = 3706,
  kInvalidParameter = 3708,
  kInvalidConnection = 3709,
};

[[noreturn]] void Raise(Fault fault, const std::string& detail = {});

bool SameName(const std::string& a, const std::string& b);

// A member of Fields, Parameters or Properties.
class Item : public AutomationObject {
 public:
  const std::string& name() const { return name_; }

 protected:
  explicit Item(std::string name);

 private:
  std::string name_;
};

class Collection : public AutomationObject {
 public:
  Collection();

  std::vector<ComPtr<Item>> items;

 private:
  Item* Find(const Variant& name_or_position) const;
};

class Recordset : public AutomationObject {
 public:
  Recordset();

  // Takes the server's answer to a statement. One without columns leaves the record set closed.
  void Load(const Json& answer);

 private:
  struct Cursor;
  class Field;

  Cursor& OpenCursor() const;
  void Open(const Arguments& arguments);
  void SetFilter(const Variant& filter);
  Variant GetRows(int most_rows);

  int cursor_location_ = 2;
  std::string filter_;
  std::shared_ptr<Cursor> cursor_;  // Null while closed; shared with the fields.
  ComPtr<Collection> fields_ = Make<Collection>();
};

class Connection : public AutomationObject {
 public:
  Connection();

  // The connection behind a value. Raises unless there is one and it is open.
  static ComPtr<Connection> From(const Variant& value);

  Json Run(const std::string& text, Json parameters = Json::array(), bool returns_cursor = false);

 private:
  void Open(const std::string& connection_string);
  void Close();
  void EndTransaction(const char* call);
  Link& OpenLink() const;

  int cursor_location_ = 2;
  bool in_transaction_ = false;
  std::unique_ptr<Link> link_;  // Null while closed.
};

ComPtr<AutomationObject> NewCommand();

// What Execute returns for the server's answer; also stores the count in the argument RecordsAffected.
Variant Outcome(const Json& answer, const Arguments& arguments, size_t records_affected, size_t options);

}  // namespace brellin::standin::ado
