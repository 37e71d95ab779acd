#pragma once

#include <functional>

#include "foundation/date_time.h"

namespace brellin::standin {

using Clock = std::function<DateTime()>;

// This machine's local time.
DateTime SystemTime();

}  // namespace brellin::standin
