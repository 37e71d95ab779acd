// BMZJF002: the patient has paid what BMZJF001 asked for. Settle with the platform, and charge the bills.
#pragma once

#include <cstdint>

#include "charges/charge_state.h"
#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin::charges {

int16_t qvOneCard_BMZJF002(Gateway& gateway, ChargeState& state, Text& OutXml);

}  // namespace brellin::charges
