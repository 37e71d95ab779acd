// BMZJF001: what will these outpatient bills cost the patient? Nothing is charged yet.
#pragma once

#include <cstdint>

#include "charges/charge_state.h"
#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin::charges {

int16_t qvOneCard_BMZJF001(Gateway& gateway, ChargeState& state, Text& OutXml);

}  // namespace brellin::charges
