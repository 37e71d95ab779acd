// The server side of the HIS database: statements, transactions, sequences and stored functions.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/clock.h"
#include "foundation/record_set.h"
#include "his/dialect.h"
#include "his/sqlite.h"

namespace brellin::standin {

struct BoundStatement {
  std::string text;
  std::vector<SqlType> types{};
  Cells binds{};
};

// SQLite has one writer at a time, Oracle many. So only the transaction that was used last is open in SQLite;
// any other is rolled back, and redone from its log at its next turn. Nobody waits for a row lock: where
// Oracle would have made the second writer wait, the first one fails with ORA-08177 when it is redone.
class OracleServer {
 public:
  struct Write {
    std::string sql;
    Cells binds;
    DateTime time;
    int32_t changed_rows = 0;
  };
  using Transaction = std::vector<Write>;

  struct Outcome {
    RecordSet rows;
    int32_t changed_rows = 0;
  };

  OracleServer(const std::string& file, Clock clock);

  // Without a transaction the statement commits by itself. A statement that fails changes nothing.
  Outcome Run(const BoundStatement& statement, Transaction* transaction);

  // As Run, for a statement that is the name of a procedure with a ref cursor.
  Outcome OpenCursor(BoundStatement call, Transaction* transaction);

  // One of the two must have succeeded before a transaction that was used is destroyed.
  void Commit(Transaction& transaction);
  void Rollback(Transaction& transaction);

  // SQLite's own SQL, all or nothing.
  void RunScript(const std::string& script);

 private:
  void CreateSampleHospital();
  void SwitchTo(Transaction* transaction);
  void Redo(const Transaction& transaction);
  int32_t Apply(const Write& write);
  void Atomically(const std::function<void()>& work);
  const Translation& Translated(const BoundStatement& statement);

  Cell CallStoredFunction(const Cells& name_and_arguments);
  int64_t NextValue(const std::string& sequence);
  void SaveSequences();

  Sqlite sqlite_;
  Clock clock_;
  DateTime statement_time_;
  const Transaction* open_in_sqlite_ = nullptr;
  std::unordered_map<std::string, Translation> translations_;

  // No rollback gives a sequence value back, so the values wait here until no transaction is open in SQLite.
  std::map<std::string, int64_t> unsaved_sequences_;
};

}  // namespace brellin::standin
