// Every kiosk request leaves rows in the HIS table Web交易日志.
#pragma once

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

inline constexpr TextView kDirectionIn = u"输入";
inline constexpr TextView kDirectionOut = u"输出";
inline constexpr TextView kDirectionFailed = u"异常";

// Does nothing while the connection is closed. When the row cannot be stored, a row with the reason takes its
// place; only a failure of that one raises.
void SaveWebTranLog(Gateway& gateway, TextView direction, TextView content, TextView source);

}  // namespace brellin
