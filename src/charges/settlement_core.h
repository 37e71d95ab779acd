#pragma once

#include <optional>

#include "gateway/gateway.h"
#include "visit/correction.h"
#include "visit/settlement.h"

namespace brellin::charges {

inline constexpr TextView kSettlementRoutine = u"门诊结算_YNZHYB";

// Settles the pre-settled visit with the platform (1192, 2207) and records that in the caller's transaction.
//
// On success `correction` is left armed, for the caller to send should its own part fail. On failure the
// caller abandons the settlement through `correction`. A reason that came before the correction was armed
// has been shown; a later one is held, and shown by Abandon once the correction has gone out where one was
// due. After an error the transaction has been restarted too.
std::optional<Settled> 门诊结算_YNZHYB(Gateway& gateway, const SettlementOrder& order,
                                       Correction& correction);

}  // namespace brellin::charges
