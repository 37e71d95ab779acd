#pragma once

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin::charges {

// 5301: has the patient a chronic or special disease registration that is still current? False also when that
// cannot be found out, so that a failing query keeps nobody from paying.
bool 个人慢病查询_YNZHYB(Gateway& gateway, TextView patid);

}  // namespace brellin::charges
