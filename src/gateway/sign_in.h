#pragma once

#include <cstdint>

#include "gateway/gateway.h"

namespace brellin {

// Readies the thread for the platform: configuration, client library, and the operator's sign-in of the day.
// Once that is complete it returns at once. False, after a message box, when the library is not initialised.
// A failed sign-in still gives true: the next message is refused, and the next call here tries again.
bool InitInsureSignIn(Gateway& gateway, int16_t 险类);

}  // namespace brellin
