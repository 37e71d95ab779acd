// The HIS's records of a settlement that the platform has accepted. The visit record still describes the
// visit.
#pragma once

#include <cstdint>

#include "foundation/json.h"
#include "gateway/gateway.h"
#include "visit/settlement.h"

namespace brellin {

// The 2207 answer: its settlement information, and one row for each fund that paid.
void StoreSettlementAnswer(Gateway& gateway, const SettlementOrder& order, const Json& setlinfo);

// The record of one of the HIS's settlement ids. Only the order's own id carries the amounts.
void SaveSettlementRecord(Gateway& gateway, const SettlementOrder& order, int32_t id, const Json& setlinfo);

}  // namespace brellin
