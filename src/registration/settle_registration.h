// BDRGH002: the patient has paid what BDRGH001 asked for. Settle with the platform, and register.
#pragma once

#include <cstdint>

#include "foundation/text.h"
#include "gateway/gateway.h"
#include "registration/registration_state.h"

namespace brellin::registration {

int16_t qvOneCard_BDRGH002(Gateway& gateway, RegistrationState& state, Text& OutXml);

}  // namespace brellin::registration
