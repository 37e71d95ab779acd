/*
 * Plays the command object: a script connects it, sets its text and type, appends parameters and
 * executes it. A parameter's value is checked when it is set, its definition when it is appended,
 * and the presence of a value only when the command runs. Run then sends text and parameters over
 * the command's connection, and Outcome shapes the answer.
 */
#include "windows/ado.h"
#include "windows/encoding.h"
#include "windows/server_value.h"

namespace brellin::standin::ado {
namespace {

enum ParameterType { kTimeStamp = 135, kNumeric = 139, kText = 200, kLongText = 201 };
enum CommandType { kSqlText = 1, kStoredProcedure = 4, kUnknown = 8 };
constexpr int kInput = 1;

// Stricter than ADO, which converts what it can: a value must already be of its parameter's kind.
class Parameter : public Item {
 public:
  // Type and size must be set before a value given here is checked against them. Without a type,
  // type_ is 0, which accepts nothing but Null and later fails CheckDefinition.
  explicit Parameter(const Arguments& arguments)
      : Item(arguments.Or(0, "").ToText()),
        type_(arguments.Or(1, 0).ToLong()),
        direction_(arguments.Or(2, kInput).ToLong()),
        size_(arguments.Or(3, 0).ToLong()) {
    Property(
        L"Value", [this] { return value_; }, [this](const Variant& value) { SetValue(value); });
    MakeDefault();
    if (arguments.Has(4)) SetValue(arguments[4]);
  }

  // Runs on Append, so a badly defined parameter can exist but not join a command. A text needs a
  // size above 0; a number of size 0 passes, but Accepts then lets it hold only Null.
  void CheckDefinition() const {
    const bool known = type_ == kTimeStamp || type_ == kNumeric || (IsText() && size_ > 0);
    if (!known || direction_ != kInput) Raise(Fault::kInvalidParameter, name());
  }

  Json ToJson() const {
    // VT_EMPTY means that no value was ever set, as SetValue refuses it. An explicit Null is
    // VT_NULL and gets past this check.
    if (value_.vt == VT_EMPTY) Raise(Fault::kInvalidParameter, name() + " has no value");
    return {{"name", name()}, {"type", type_}, {"size", size_}, {"value", ToServer(value_)}};
  }

 private:
  bool IsText() const { return type_ == kText || type_ == kLongText; }

  bool Accepts(const Variant& value) const {
    switch (value.vt) {
      case VT_NULL:
        return true;
      case VT_BSTR:
        // The limit applies to the length after ToAnsi. With size 3, "ABCD" is refused, not cut.
        return IsText() && std::ssize(ToAnsi(value.ToText())) <= size_;
      case VT_DATE:
        return type_ == kTimeStamp;
      case VT_UI1:
      case VT_I2:
      case VT_I4:
      case VT_R4:
      case VT_R8:
      case VT_CY:
      case VT_DECIMAL:
        return type_ == kNumeric && size_ > 0;
      default:
        return false;
    }
  }

  void SetValue(const Variant& value) {
    if (!Accepts(value)) Raise(Fault::kWrongValueType, name());
    value_ = value;
  }

  int type_;
  int direction_;
  int size_;
  Variant value_;
};

class Parameters : public Collection {
 public:
  Parameters() {
    Method(L"Append", 1, [this](const Arguments& arguments) {
      const ComPtr<Parameter> parameter = Unwrap<Parameter>(arguments[0]);
      if (!parameter.Get()) Raise(Fault::kInvalidArgument);
      parameter->CheckDefinition();
      items.push_back(parameter.Get());
    });
  }

  Json ToJson() const {
    Json list = Json::array();
    // The cast relies on Append, which lets in nothing but a Parameter.
    for (const ComPtr<Item>& item : items) list.push_back(static_cast<Parameter*>(item.Get())->ToJson());
    return list;
  }
};

// The provider's property that lets a procedure return its ref cursor.
class RefCursorSwitch : public Item {
 public:
  RefCursorSwitch() : Item("PLSQLRSet") {
    Property(
        L"Value", [this] { return on; }, [this](const Variant& value) { on = value.ToBool(); });
    MakeDefault();
  }

  bool on = false;
};

class Command : public AutomationObject {
 public:
  Command() {
    // A plain assignment would make ADO open a second connection, outside the caller's transaction.
    Property(
        L"ActiveConnection", [this] { return connection_.Get(); },
        [this](const Variant& value) { Connect(value); }, DISPATCH_PROPERTYPUTREF);
    Property(L"CommandText", &text_);
    Property(L"CommandType", &type_);
    Property(L"Parameters", [this] { return parameters_.Get(); });
    Property(L"Properties", [this] { return properties_.Get(); });
    Method(L"CreateParameter", 5,
           [](const Arguments& arguments) { return Variant(Make<Parameter>(arguments).Get()); });
    Method(L"Execute", 3, [this](const Arguments& arguments) { return Outcome(Run(), arguments, 0, 2); });
  }

 private:
  // The provider's properties appear only once the command has a connection.
  void Connect(const Variant& value) {
    // From raises before the assignment, so a failed attempt keeps the earlier connection.
    connection_ = Connection::From(value);
    // Replacing the list keeps it at one item however often the command is connected. The switch
    // is the same object each time, so its setting survives.
    properties_->items = {ref_cursor_.Get()};
  }

  Json Run() {
    // Checked again because the connection may have been closed since it was assigned. A command
    // that was never connected also fails here.
    const ComPtr<Connection> connection = Connection::From(connection_.Get());
    if (type_ != kSqlText && type_ != kStoredProcedure && type_ != kUnknown) {
      Raise(Fault::kInvalidArgument, "CommandType");
    }
    if (type_ == kStoredProcedure && !ref_cursor_->on) {
      throw ComError(E_FAIL, "OraOLEDB",
                     "PLS-00306: wrong number or types of arguments in call to '" + text_ + "'");
    }
    return connection->Run(text_, parameters_->ToJson(), type_ == kStoredProcedure);
  }

  ComPtr<Connection> connection_;
  std::string text_;
  // Run sends kUnknown just like kSqlText.
  int type_ = kUnknown;
  ComPtr<Parameters> parameters_ = Make<Parameters>();
  ComPtr<Collection> properties_ = Make<Collection>();
  ComPtr<RefCursorSwitch> ref_cursor_ = Make<RefCursorSwitch>();
};

}  // namespace

ComPtr<AutomationObject> NewCommand() { return Make<Command>().Get(); }

}  // namespace brellin::standin::ado
