// One client's calls. A call is a line {"call": name, ...arguments}; its answer is a line {"result": ...} or
// {"error": {"number": ..., "source": ..., "description": ...}}.
#pragma once

#include <memory>
#include <string>

#include "server/hospital.h"
#include "server/wire.h"

namespace brellin::standin {

// Has one database connection, which loses its transaction when the session ends.
class Session {
 public:
  explicit Session(Hospital& hospital) : hospital_(hospital), connection_(hospital.his.NewConnection()) {}

  std::string Answer(const std::string& line);

 private:
  Json Dispatch(const Json& message);
  Json Run(const Command& command);

  Hospital& hospital_;
  std::shared_ptr<DatabaseConnection> connection_;
};

}  // namespace brellin::standin
