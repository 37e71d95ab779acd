// The hospital's Oracle 11g database, played by SQLite.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/clock.h"
#include "common/fault_plan.h"
#include "foundation/ports.h"

namespace brellin::standin {

struct HisOptions {
  // A missing or empty file gets the schema and the sample hospital; any other is kept as it is. Without a
  // path the database is private and goes away with the object.
  std::string file{};
  Clock clock = SystemTime;
};

// Failures are raised as Error, with a provider's negative number and an "ORA-nnnnn: ..." description.
// Connections may outlive the database object. Not for use by several threads at a time.
class HisDatabase : public DatabaseDriver {
 public:
  using Observer = std::function<void(const Command&)>;

  explicit HisDatabase(HisOptions options = {});
  ~HisDatabase() override;

  // Each connection has a transaction of its own, which the others do not see before it commits.
  std::shared_ptr<DatabaseConnection> NewConnection() override;

  // Every Query, QueryCursor and Execute is one call, named by its text. The other calls are named "OPEN",
  // "BEGIN", "COMMIT" and "ROLLBACK".
  FaultPlan& faults();

  // The connections that are open now lose their transactions and fail every call, though they still say
  // that they are open. Connections opened later work.
  void DropConnections();

  // Is called with each command before it runs or fails. It may use other connections.
  void SetObserver(Observer observer);

  bool HasOpenTransaction() const;

  // The administrator's door, past faults and observer. A script is SQLite's SQL and commits at once; its
  // dates are texts "yyyy-MM-dd HH:mm:ss", and sysdate() is the clock. A query is Oracle's SQL and sees what
  // is committed. Both are UTF-8.
  void RunScript(std::string_view script);
  RecordSet Query(std::string_view query);

  struct Instance;

 private:
  std::shared_ptr<Instance> instance_;
};

}  // namespace brellin::standin
