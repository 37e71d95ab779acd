#pragma once

#include <cstdint>

#include "foundation/record_set.h"
#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin::registration {

// Opens the visit of a kiosk registration on the platform and pre-settles it: 2201, 2203, 2204, 2206. The
// call context and the visit record must describe the patient.
//
// On success `gtypFundSplit` holds the funds and `str结算方式` their summary, such as
// 统筹支付;25.6;0|个人帐户;10;0. On failure the reason has been shown, the visit is rolled back and
// `str结算方式` is empty. Only a failing rollback raises.
bool 门诊虚拟结算_YNZHYB(Gateway& gateway, RecordSet& rsDetail, Text& str结算方式, int16_t intInsure);

}  // namespace brellin::registration
