#pragma once

#include <optional>

#include "gateway/gateway.h"
#include "visit/correction.h"
#include "visit/settlement.h"

namespace brellin::charges {

inline constexpr TextView kSettlementRoutine = u"门诊结算_YNZHYB";

// Settles the pre-settled visit with the platform (1192, 2207) and records that in the caller's transaction.
// It arms `correction` before the exception row that precedes 2207.
//
// On success `correction` is left armed, for the guard to send should the caller's own part fail. Nothing
// when 1192 fails twice, 2207 is refused or gets no verdict, or a message cannot be built; nothing either
// after an error, which is reported and the caller's transaction restarted. A reason that came before the
// correction was armed has been shown; a later one is held, and shown once the guard has let go of the
// settlement.
std::optional<Settled> 门诊结算_YNZHYB(Gateway& gateway, const SettlementOrder& order,
                                       Correction& correction);

}  // namespace brellin::charges
