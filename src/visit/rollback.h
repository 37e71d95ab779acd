#pragma once

#include <cstdint>

#include "gateway/gateway.h"

namespace brellin {

// Takes back a visit that will not be settled: on the platform as far as `steps` say that it has come, and
// then in the HIS. The platform's refusals do not stop it, a message that cannot be built does, and a
// database error is raised. A visit record of the same key that is settled already belongs to an earlier
// visit: it stays, and the error log says so. Where the HIS cannot answer whether there is one, the record
// is deleted all the same, and the error log says that too.
void CancelInsureVisit(Gateway& gateway, VisitSteps& steps, int32_t patient, int16_t intInsure);

// Cancels the visit's fee details (2205) if any are uploaded. False when the message cannot be built.
bool CancelFeeDetails(Gateway& gateway, VisitSteps& steps);

}  // namespace brellin
