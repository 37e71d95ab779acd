// The one way to the insurance platform. A call sends `gobjJsonHead`, logs it with its answer, and leaves the
// outcome in `InsureCallState`.
#pragma once

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

// True when the platform accepted the message; otherwise the person at the screen has been told. A sign-out
// (9002) counts as accepted whatever the answer.
bool CallInsurePlatform(Gateway& gateway, TextView infno);

// An answer that the platform accepted but that lacks what the caller needs is refused as the platform's own
// refusals are: `reason` becomes the error text, and the box of a failed call shows it.
void RefuseAcceptedAnswer(Gateway& gateway, TextView infno, TextView reason);

// Leaves the verdict to the caller: false only when the call itself could not be made.
bool CallInsurePlatformQuiet(Gateway& gateway, TextView infno);

}  // namespace brellin
