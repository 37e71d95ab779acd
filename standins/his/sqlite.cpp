#include "his/sqlite.h"

#include <sqlite3.h>

#include <utility>

#include "his/oracle_error.h"

namespace brellin::standin {
namespace {

Cell Read(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
      return static_cast<int64_t>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
      return sqlite3_value_double(value);
    default:
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      const auto size = static_cast<size_t>(sqlite3_value_bytes(value));
      return size == 0 ? Cell() : std::string(text, size);  // Oracle has no empty text.
  }
}

int Bind(sqlite3_stmt* statement, int position, const Cell& cell) {
  if (const auto* whole = std::get_if<int64_t>(&cell)) return sqlite3_bind_int64(statement, position, *whole);
  if (const auto* real = std::get_if<double>(&cell)) return sqlite3_bind_double(statement, position, *real);
  const auto* text = std::get_if<std::string>(&cell);
  if (!text || text->empty()) return sqlite3_bind_null(statement, position);
  return sqlite3_bind_text64(statement, position, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SetResult(sqlite3_context* context, const Cell& cell) {
  if (const auto* whole = std::get_if<int64_t>(&cell)) return sqlite3_result_int64(context, *whole);
  if (const auto* real = std::get_if<double>(&cell)) return sqlite3_result_double(context, *real);
  const auto* text = std::get_if<std::string>(&cell);
  if (!text || text->empty()) return sqlite3_result_null(context);
  sqlite3_result_text64(context, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

void Sqlite::Closer::operator()(sqlite3* handle) const { sqlite3_close(handle); }
void Sqlite::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Sqlite::Sqlite(const std::string& file) {
  sqlite3* handle = nullptr;
  const int result = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &handle);
  handle_.reset(handle);
  Check(result);

  // Somebody may be looking at the file with another program.
  constexpr int kBusyMilliseconds = 2'000;
  sqlite3_busy_timeout(handle, kBusyMilliseconds);
  RunScript(
      "PRAGMA page_size = 1024; PRAGMA synchronous = OFF; PRAGMA temp_store = MEMORY;"
      "PRAGMA case_sensitive_like = ON");
}

std::vector<Cells> Sqlite::Run(const std::string& statement, const Cells& binds) {
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> running(Prepare(statement), sqlite3_reset);
  int position = 0;
  for (const Cell& cell : binds) Check(Bind(running.get(), ++position, cell));

  std::vector<Cells> rows;
  int result = SQLITE_OK;
  while ((result = sqlite3_step(running.get())) == SQLITE_ROW) {
    Cells& row = rows.emplace_back(sqlite3_column_count(running.get()));
    int column = 0;
    for (Cell& cell : row) cell = Read(sqlite3_column_value(running.get(), column++));
  }
  if (result != SQLITE_DONE) Check(result);
  return rows;
}

Cell Sqlite::Scalar(const std::string& query, const Cells& binds) {
  const std::vector<Cells> rows = Run(query, binds);
  return rows.empty() ? Cell() : rows[0][0];
}

void Sqlite::RunScript(const std::string& script) {
  Check(sqlite3_exec(handle_.get(), script.c_str(), nullptr, nullptr, nullptr));
}

int32_t Sqlite::ChangedRows() const { return sqlite3_changes(handle_.get()); }

bool Sqlite::InTransaction() const { return sqlite3_get_autocommit(handle_.get()) == 0; }

void Sqlite::CopyFrom(const Sqlite& source) {
  sqlite3_backup* backup = sqlite3_backup_init(handle_.get(), "main", source.handle_.get(), "main");
  if (!backup) return Check(SQLITE_ERROR);
  sqlite3_backup_step(backup, -1);
  Check(sqlite3_backup_finish(backup));
}

void Sqlite::Define(const char* name, Purity purity, Function function) {
  const auto call = [](sqlite3_context* context, int count, sqlite3_value** values) {
    const auto& definition = *static_cast<Definition*>(sqlite3_user_data(context));
    try {
      Cells arguments;
      for (int i = 0; i < count; ++i) arguments.push_back(Read(values[i]));
      SetResult(context, definition.function(arguments));
    } catch (...) {
      *definition.failure = std::current_exception();
      sqlite3_result_error(context, "function failed", -1);
    }
  };
  definitions_.push_back({std::move(function), &function_failure_});
  const int flags = SQLITE_UTF8 | (purity == Purity::kPure ? SQLITE_DETERMINISTIC : 0);
  Check(
      sqlite3_create_function(handle_.get(), name, -1, flags, &definitions_.back(), call, nullptr, nullptr));
}

sqlite3_stmt* Sqlite::Prepare(const std::string& statement) {
  auto& cached = prepared_[statement];
  if (!cached) {
    sqlite3_stmt* prepared = nullptr;
    Check(sqlite3_prepare_v2(handle_.get(), statement.c_str(), -1, &prepared, nullptr));
    cached.reset(prepared);
  }
  return cached.get();
}

void Sqlite::Check(int result) {
  if (result == SQLITE_OK) return;
  if (function_failure_) std::rethrow_exception(std::exchange(function_failure_, nullptr));

  const std::string message = sqlite3_errmsg(handle_.get());
  switch (sqlite3_extended_errcode(handle_.get())) {
    case SQLITE_CONSTRAINT_TRIGGER:
      RaiseOracleError(20101, "[TARVEX]" + message + "[TARVEX]");
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
      RaiseOracleError(1, "unique constraint violated: " + message);
    case SQLITE_CONSTRAINT_NOTNULL:
      RaiseOracleError(1400, "cannot insert NULL: " + message);
    default:
      RaiseOracleError(900, "invalid SQL statement: " + message);
  }
}

}  // namespace brellin::standin
