#pragma once

#include "foundation/ports.h"

namespace brellin::win {

// Calls the service through a new client of the Microsoft SOAP Toolkit 3.0 each time.
class SoapHealthCodeService final : public HealthCodeService {
 public:
  Text BusinessHandle(TextView url, TextView operation, TextView request) override;
};

}  // namespace brellin::win
