// One SQLite handle, with its prepared statements cached. Failures are raised as Oracle's errors.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace brellin::standin {

// A null, a number or a UTF-8 text. A date is the text "yyyy-MM-dd HH:mm:ss".
using Cell = std::variant<std::monostate, int64_t, double, std::string>;
using Cells = std::vector<Cell>;

inline bool IsNull(const Cell& cell) { return std::holds_alternative<std::monostate>(cell); }

class Sqlite {
 public:
  using Function = std::function<Cell(const Cells& arguments)>;
  enum class Purity { kPure, kImpure };

  // Without a path the database lives in memory.
  explicit Sqlite(const std::string& file);
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;

  // Runs one statement and returns its rows.
  std::vector<Cells> Run(const std::string& statement, const Cells& binds = {});

  // The first value of the first row; null when there is no row.
  Cell Scalar(const std::string& query, const Cells& binds = {});

  void RunScript(const std::string& script);

  // The rows that the last insert, update or delete changed itself, without those of its triggers.
  int32_t ChangedRows() const;

  bool InTransaction() const;

  // Replaces the whole content.
  void CopyFrom(const Sqlite& source);

  // What the function raises reaches the caller of the statement unchanged.
  void Define(const char* name, Purity purity, Function function);

 private:
  struct Closer {
    void operator()(sqlite3* handle) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  struct Definition {
    Function function;
    std::exception_ptr* failure;
  };

  sqlite3_stmt* Prepare(const std::string& statement);
  void Check(int result);

  std::exception_ptr function_failure_;
  std::list<Definition> definitions_;
  std::unique_ptr<sqlite3, Closer> handle_;
  std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Closer>> prepared_;
};

}  // namespace brellin::standin
