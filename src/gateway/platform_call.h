// The one way to the insurance platform. A call sends `gobjJsonHead`, logs it with its answer, and leaves the
// outcome in `InsureCallState`.
#pragma once

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

// True when the platform accepted the message; otherwise the person at the screen has been told. A sign-out
// (9002) counts as accepted whatever the answer.
bool CallInsurePlatform(Gateway& gateway, TextView infno);

// Tells the person at the screen that the platform did not accept the message, as CallInsurePlatform does.
void ShowCallFailure(Gateway& gateway, TextView infno);

// Leaves the verdict to the caller: false only when the call itself could not be made.
bool CallInsurePlatformQuiet(Gateway& gateway, TextView infno);

}  // namespace brellin
