// BMZXX010: who is standing at the kiosk?
#pragma once

#include <cstdint>

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

int16_t qvOneCard_BMZXX01(Gateway& gateway, Text& OutXml);

}  // namespace brellin
