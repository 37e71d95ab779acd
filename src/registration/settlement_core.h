#pragma once

#include <optional>

#include "foundation/text.h"
#include "gateway/gateway.h"
#include "visit/correction.h"
#include "visit/settlement.h"

namespace brellin::registration {

// Settles a kiosk registration, with the same contract as the bills' 门诊结算_YNZHYB. It arms the correction
// only as 2207 goes out, and keeps the gateway's step flags: the visit is marked settled once 2207 is
// accepted, and the guard takes the mark back when the correction is accepted. `shown_ybzf`, the insurance
// share as the kiosk showed it, is only traced.
std::optional<Settled> 门诊结算_YNZHYB_挂号(Gateway& gateway, const SettlementOrder& order,
                                            TextView shown_ybzf, Correction& correction);

}  // namespace brellin::registration
