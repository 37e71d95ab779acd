/*
 * Runs Oracle statements on a single SQLite database and keeps several transactions going over it.
 * Run switches SQLite to the caller's transaction, gets the translated SQL from a cache, executes
 * it and logs each write, so that SwitchTo can replay the log after another transaction has had
 * its turn. The time of the current statement and the unsaved sequence values are members that the
 * SQL functions registered by the constructor read or change while a statement runs.
 */
#include "his/oracle_server.h"

#include <optional>
#include <utility>

#include "common/utf8.h"
#include "foundation/error.h"
#include "his/oracle_error.h"
#include "his/oracle_functions.h"
#include "his/sql_scripts.h"

namespace brellin::standin {
namespace {

// SQLite holds dates as texts, so only the column's type tells the two apart.
Value ToValue(const Cell& cell, SqlType type) {
  if (IsNull(cell)) return kNull;
  const auto* text = std::get_if<std::string>(&cell);
  if (!text) return ToDecimal(cell);
  return type == SqlType::kDate ? Value(ToDateTime(FromUtf8(*text))) : Value(FromUtf8(*text));
}

RecordSet ToRecordSet(const std::vector<SqlColumn>& columns, const std::vector<Cells>& rows) {
  std::vector<RecordSet::Column> names;
  for (const SqlColumn& column : columns) names.push_back({FromUtf8(column.name)});
  RecordSet result(std::move(names));
  for (const Cells& cells : rows) {
    RecordSet::Row row;
    for (size_t i = 0; i < cells.size(); ++i) row.push_back(ToValue(cells[i], columns[i].type));
    result.Append(std::move(row));
  }
  return result;
}

}  // namespace

OracleServer::OracleServer(const std::string& file, Clock clock) : sqlite_(file), clock_(std::move(clock)) {
  constexpr Sqlite::Purity kImpure = Sqlite::Purity::kImpure;
  DefineOracleFunctions(sqlite_);
  // Reads the member at each call, so one statement sees one moment and a replay sees the original
  // one. The lambdas keep `this`, so the server must stay at its address.
  sqlite_.Define("sysdate", kImpure, [this](const Cells&) { return ToUtf8(statement_time_.ToText()); });
  sqlite_.Define("nextval", kImpure, [this](const Cells& arguments) {
    return NextValue(std::get<std::string>(arguments.at(0)));
  });
  sqlite_.Define("stored_function", kImpure,
                 [this](const Cells& arguments) { return CallStoredFunction(arguments); });

  // An empty schema marks a new database. The functions must be defined before this, as scripts
  // may call them.
  if (IsNull(sqlite_.Scalar("SELECT name FROM sqlite_schema LIMIT 1"))) CreateSampleHospital();
}

// The sample depends on the date alone, and copying it is much faster than running the scripts again.
void OracleServer::CreateSampleHospital() {
  thread_local Sqlite copy("");
  thread_local std::optional<DateTime> date_of_copy;
  const DateTime today = clock_().Date();
  if (date_of_copy == today) return sqlite_.CopyFrom(copy);

  // The date without the present time, so that the rows do not depend on the hour at which the
  // copy was made.
  statement_time_ = today;
  Atomically([&] { sqlite_.RunScript(kHospitalScript); });
  copy.CopyFrom(sqlite_);
  // Recorded last: if the scripts fail, the earlier copy and its date still belong together.
  date_of_copy = today;
}

OracleServer::Outcome OracleServer::Run(const BoundStatement& statement, Transaction* transaction) {
  SwitchTo(transaction);
  // The reference outlives the execution: unordered_map does not move its elements, and only
  // RunScript clears them.
  const Translation& translation = Translated(statement);
  Outcome outcome;
  if (translation.kind == Translation::Kind::kQuery) {
    statement_time_ = clock_();
    outcome.rows = ToRecordSet(translation.columns, sqlite_.Run(translation.sql, statement.binds));
  } else {
    // Holds the translated SQL, the binds and the time, so a replay needs neither the translator
    // nor the clock.
    Write write{translation.sql, statement.binds, clock_()};
    write.changed_rows = Apply(write);
    if (translation.kind == Translation::Kind::kChange) outcome.changed_rows = write.changed_rows;
    // Reached only when Apply has succeeded, so a failed statement does not enter the log.
    if (transaction) transaction->push_back(std::move(write));
  }
  SaveSequences();
  return outcome;
}

// Swaps the procedure's name for the query stored under it and keeps the binds, so that Run can
// treat the call like any other statement.
OracleServer::Outcome OracleServer::OpenCursor(BoundStatement call, Transaction* transaction) {
  const Cell query = sqlite_.Scalar("SELECT 语句 FROM 游标过程 WHERE 名称 = ?", {call.text});
  if (IsNull(query)) RaiseOracleError(6550, "PLS-00201: identifier '" + call.text + "' must be declared");
  call.text = std::get<std::string>(query);
  return Run(call, transaction);
}

// The first switch replays the log if another transaction was open, so a conflict can surface here
// as ORA-08177, before anything is committed.
void OracleServer::Commit(Transaction& transaction) {
  SwitchTo(&transaction);
  sqlite_.Run("COMMIT");
  SwitchTo(nullptr);
}

// A transaction that is not open in SQLite has been rolled back there already. For the open one,
// the pointer must be forgotten before the object goes away.
void OracleServer::Rollback(Transaction& transaction) {
  if (open_in_sqlite_ == &transaction) SwitchTo(nullptr);
}

void OracleServer::RunScript(const std::string& script) {
  SwitchTo(nullptr);
  // Translations are made with the help of the database, which the script may change.
  translations_.clear();
  statement_time_ = clock_();
  Atomically([&] { sqlite_.RunScript(script); });
}

// The pointer is cleared before the first step that can throw and set after Redo has succeeded, so
// a failure in between leaves no half-redone transaction marked as open.
void OracleServer::SwitchTo(Transaction* transaction) {
  if (transaction && transaction == open_in_sqlite_) return;
  open_in_sqlite_ = nullptr;
  if (sqlite_.InTransaction()) sqlite_.Run("ROLLBACK");
  // Must stand between ROLLBACK and BEGIN: only there is no transaction open, so the saved values
  // cannot be rolled back later.
  SaveSequences();
  if (!transaction) return;

  sqlite_.Run("BEGIN");
  Redo(*transaction);
  open_in_sqlite_ = transaction;
}

// Replays the writes in their order. An error or another row count means that the data has changed
// meanwhile: an UPDATE that first changed 2 rows and now finds 1 gives up the whole transaction.
void OracleServer::Redo(const Transaction& transaction) {
  const auto has_same_effect = [this](const Write& write) {
    try {
      return Apply(write) == write.changed_rows;
    } catch (const Error&) {
      return false;
    }
  };
  for (const Write& write : transaction) {
    if (has_same_effect(write)) continue;
    sqlite_.Run("ROLLBACK");
    RaiseOracleError(8177, "can't serialize access for this transaction");
  }
}

int32_t OracleServer::Apply(const Write& write) {
  statement_time_ = write.time;
  Atomically([&] { sqlite_.Run(write.sql, write.binds); });
  return sqlite_.ChangedRows();
}

// Inside a transaction the savepoint undoes this work alone; outside one SQLite starts a
// transaction for it, and RELEASE commits.
void OracleServer::Atomically(const std::function<void()>& work) {
  sqlite_.Run("SAVEPOINT work");
  try {
    work();
  } catch (...) {
    // ROLLBACK TO undoes the work but keeps the savepoint, so it has to be released too.
    sqlite_.RunScript("ROLLBACK TO work; RELEASE work");
    throw;
  }
  sqlite_.Run("RELEASE work");
}

// The bind types are part of the key, as the same text can translate differently for a number
// ("n:...") and a text ("t:...").
const Translation& OracleServer::Translated(const BoundStatement& statement) {
  std::string key;
  for (const SqlType type : statement.types) key += static_cast<char>(type);
  key += ":" + statement.text;
  const auto cached = translations_.find(key);
  if (cached != translations_.end()) return cached->second;
  return translations_.emplace(key, Translate(statement.text, statement.types, sqlite_)).first->second;
}

Cell OracleServer::CallStoredFunction(const Cells& name_and_arguments) {
  const auto& name = std::get<std::string>(name_and_arguments.at(0));
  const Cells arguments(name_and_arguments.begin() + 1, name_and_arguments.end());
  const std::vector<Cells> found = sqlite_.Run("SELECT 参数个数, 语句 FROM 存储函数 WHERE 名称 = ?", {name});
  if (found.empty()) RaiseOracleError(904, "\"" + name + "\": invalid identifier");
  if (std::get<int64_t>(found[0][0]) != std::ssize(arguments)) {
    RaiseOracleError(6553, "PLS-306: wrong number or types of arguments in call to '" + name + "'");
  }
  // SQLite takes no value for a marker that it has not seen, and a body need not read every argument.
  std::string markers = "NULL";
  // Two arguments make the query "SELECT (body), NULL, ?1, ?2", whose first column is the result.
  for (size_t i = 1; i <= arguments.size(); ++i) markers += ", ?" + std::to_string(i);
  return sqlite_.Scalar("SELECT (" + std::get<std::string>(found[0][1]) + "), " + markers, arguments);
}

// The table holds the value given out last: with 41 saved, the calls return 42 and 43. It is read
// once, and counting goes on in memory until the values are saved.
int64_t OracleServer::NextValue(const std::string& sequence) {
  if (!unsaved_sequences_.contains(sequence)) {
    const Cell saved = sqlite_.Scalar("SELECT 当前值 FROM 序列 WHERE 名称 = ?", {sequence});
    if (IsNull(saved)) RaiseOracleError(2289, "sequence does not exist: " + sequence);
    unsaved_sequences_[sequence] = std::get<int64_t>(saved);
  }
  return ++unsaved_sequences_[sequence];
}

void OracleServer::SaveSequences() {
  if (sqlite_.InTransaction()) return;
  for (const auto& [name, value] : unsaved_sequences_) {
    sqlite_.Run("UPDATE 序列 SET 当前值 = ? WHERE 名称 = ?", {value, name});
  }
  // Comes after the loop, so that a failed UPDATE leaves the values waiting for the next call.
  unsaved_sequences_.clear();
}

}  // namespace brellin::standin
