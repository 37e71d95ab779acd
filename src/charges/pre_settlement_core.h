#pragma once

#include <cstdint>

#include "foundation/record_set.h"
#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin::charges {

inline constexpr TextView kPreSettlementRoutine = u"门诊虚拟结算_YNZHYB";

// Opens the visit of the fee rows on the platform and pre-settles it: 2201, 2203, 2204, 2206. The call
// context and the visit record must describe the patient.
//
// On success `gtypFundSplit` holds the funds and `str结算方式` their summary, such as
// 统筹支付:30.20;|个人帐户:5.00;. On failure the reason has been shown and `str结算方式` is empty. Only a
// failing rollback raises.
bool 门诊虚拟结算_YNZHYB(Gateway& gateway, VisitSteps& steps, RecordSet& rsDetail, Text& str结算方式,
                         int16_t intInsure);

}  // namespace brellin::charges
