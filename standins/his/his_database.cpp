#include "his/his_database.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "common/utf8.h"
#include "foundation/error.h"
#include "his/oracle_error.h"
#include "his/oracle_functions.h"
#include "his/oracle_server.h"

namespace brellin::standin {
namespace {

class Connection;

}  // namespace

struct HisDatabase::Instance {
  explicit Instance(HisOptions options) : server(options.file, std::move(options.clock)) {}

  OracleServer server;
  FaultPlan faults;
  Observer observer;
  std::set<Connection*> connections;
};

namespace {

// ADO's own refusals, which never reach the server.
constexpr int32_t kWrongValue = 3421;
constexpr int32_t kObjectClosed = 3704;
constexpr int32_t kObjectOpen = 3705;
constexpr int32_t kNoTransaction = -2'147'168'242;
constexpr int32_t kTransactionExists = -2'147'168'237;

[[noreturn]] void RefuseInAdo(int32_t number, TextView description) {
  throw Error(number, description, u"ADODB.Connection");
}

[[noreturn]] void RaiseLostContact() { RaiseOracleError(3113, "end-of-file on communication channel"); }

// The least that the text can take in GBK: a character that the code page lacks becomes one byte.
ptrdiff_t AnsiSize(TextView text) {
  const auto is_chinese = [](char16_t c) { return c >= 0x4E00 && c <= 0x9FA5; };
  const auto is_low_surrogate = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  return std::ssize(text) + std::count_if(text.begin(), text.end(), is_chinese) -
         std::count_if(text.begin(), text.end(), is_low_surrogate);
}

std::pair<SqlType, Cell> Bind(const Parameter& parameter) {
  const Value& value = parameter.value;
  if (value.IsNull()) return {SqlType::kAny, {}};
  if (parameter.type == ParameterType::kTimeStamp) {
    return {SqlType::kDate, ToUtf8(value.ToDateTime().ToText())};
  }

  const Text text = value.ToText();
  if (parameter.type == ParameterType::kNumeric) return {SqlType::kNumber, ToCell(ToDecimal(ToUtf8(text)))};
  if (AnsiSize(text) > parameter.size) {
    RefuseInAdo(kWrongValue, Concat(u"The value of ", parameter.name, u" is longer than its size."));
  }
  return {text.empty() ? SqlType::kAny : SqlType::kText, ToUtf8(text)};
}

BoundStatement Bind(const Command& command) {
  BoundStatement statement{ToUtf8(command.text)};
  for (const Parameter& parameter : command.parameters) {
    auto [type, cell] = Bind(parameter);
    statement.types.push_back(type);
    statement.binds.push_back(std::move(cell));
  }
  return statement;
}

class Connection : public DatabaseConnection {
 public:
  explicit Connection(std::shared_ptr<HisDatabase::Instance> instance) : instance_(std::move(instance)) {
    instance_->connections.insert(this);
  }

  ~Connection() override {
    instance_->connections.erase(this);
    try {
      DiscardTransaction();
    } catch (const Error&) {
      // The next statement finishes the rollback.
    }
  }

  bool IsOpen() override { return state_ != State::kClosed; }

  void Open(TextView connection_string) override {
    if (IsOpen()) RefuseInAdo(kObjectOpen, u"Operation is not allowed when the object is open.");
    if (connection_string.empty()) RaiseOracleError(1017, "invalid username/password; logon denied");
    UnderFaults("OPEN", [&] { state_ = State::kOpen; });
  }

  RecordSet Query(const Command& command) override { return Send(command, Target::kStatement).rows; }
  RecordSet QueryCursor(const Command& command) override { return Send(command, Target::kCursor).rows; }
  int32_t Execute(const Command& command) override { return Send(command, Target::kStatement).changed_rows; }

  void Begin() override {
    RequireContact();
    if (transaction_) RefuseInAdo(kTransactionExists, u"Cannot start more transactions on this session.");
    UnderFaults("BEGIN", [&] { transaction_.emplace(); });
  }

  void Commit() override {
    RequireTransaction();
    UnderFaults("COMMIT", [&] {
      instance_->server.Commit(*transaction_);
      transaction_.reset();
    });
  }

  void Rollback() override {
    RequireTransaction();
    UnderFaults("ROLLBACK", [&] { DiscardTransaction(); });
  }

  bool InTransaction() const { return transaction_.has_value(); }

  void Drop() {
    DiscardTransaction();
    if (IsOpen()) state_ = State::kDropped;
  }

 private:
  enum class State { kClosed, kOpen, kDropped };
  enum class Target { kStatement, kCursor };

  void RequireOpen() {
    if (!IsOpen()) RefuseInAdo(kObjectClosed, u"Operation is not allowed when the object is closed.");
  }

  void RequireContact() {
    RequireOpen();
    if (state_ == State::kDropped) RaiseLostContact();
  }

  void RequireTransaction() {
    RequireContact();
    if (!transaction_) RefuseInAdo(kNoTransaction, u"No transaction is active.");
  }

  void DiscardTransaction() {
    if (transaction_) instance_->server.Rollback(*transaction_);
    transaction_.reset();
  }

  OracleServer::Outcome Send(const Command& command, Target target) {
    RequireOpen();
    // A copy, since an observer may replace itself.
    if (const HisDatabase::Observer observer = instance_->observer) observer(command);
    RequireContact();

    const BoundStatement statement = Bind(command);
    OracleServer::Outcome outcome;
    UnderFaults(statement.text, [&] {
      OracleServer::Transaction* const transaction = transaction_ ? &*transaction_ : nullptr;
      outcome = target == Target::kCursor ? instance_->server.OpenCursor(statement, transaction)
                                          : instance_->server.Run(statement, transaction);
    });
    return outcome;
  }

  void UnderFaults(std::string_view call, const std::function<void()>& work) {
    const std::optional<FaultRule> fault = instance_->faults.Next(call);
    if (!fault) return work();
    if (fault->failure == Failure::kRefusal) {
      RaiseOracleError(20101, fault->message.empty() ? "the database refuses the call" : fault->message);
    }
    if (fault->failure != Failure::kLostRequest) work();
    RaiseLostContact();
  }

  std::shared_ptr<HisDatabase::Instance> instance_;
  State state_ = State::kClosed;
  std::optional<OracleServer::Transaction> transaction_;
};

}  // namespace

HisDatabase::HisDatabase(HisOptions options) : instance_(std::make_shared<Instance>(std::move(options))) {}

// An observer that holds a connection would keep the instance alive for ever.
HisDatabase::~HisDatabase() { instance_->observer = nullptr; }

std::shared_ptr<DatabaseConnection> HisDatabase::NewConnection() {
  return std::make_shared<Connection>(instance_);
}

FaultPlan& HisDatabase::faults() { return instance_->faults; }

void HisDatabase::DropConnections() {
  for (Connection* connection : instance_->connections) connection->Drop();
}

void HisDatabase::SetObserver(Observer observer) { instance_->observer = std::move(observer); }

bool HisDatabase::HasOpenTransaction() const {
  return std::any_of(instance_->connections.begin(), instance_->connections.end(),
                     [](const Connection* connection) { return connection->InTransaction(); });
}

void HisDatabase::RunScript(std::string_view script) { instance_->server.RunScript(std::string(script)); }

RecordSet HisDatabase::Query(std::string_view query) {
  return instance_->server.Run({std::string(query)}, nullptr).rows;
}

}  // namespace brellin::standin
