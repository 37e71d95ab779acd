#include "common/clock.h"

#include <ctime>

namespace brellin::standin {

DateTime SystemTime() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return DateTime::FromFields({t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec})
      .value();
}

}  // namespace brellin::standin
