#pragma once

#include <cstdint>

#include "gateway/gateway.h"

namespace brellin {

// Loads `InsurePara` from the HIS. False, after a message box, when that fails or when a value is missing
// without which no message can be sent.
bool InitInsurePara(Gateway& gateway, int16_t 险类);

}  // namespace brellin
