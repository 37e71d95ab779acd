// BDRGH001: what will this registration cost the patient? Locks a number, unless it was reserved.
#pragma once

#include <cstdint>

#include "foundation/text.h"
#include "gateway/gateway.h"
#include "registration/registration_state.h"

namespace brellin::registration {

int16_t qvOneCard_BDRGH001(Gateway& gateway, RegistrationState& state, Text& OutXml);

}  // namespace brellin::registration
