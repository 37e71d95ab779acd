/*
 * Stores one row of kiosk traffic, stamped with the database's own time and the ids of the current
 * request.
 */
#include "gateway/kiosk_log.h"

#include "foundation/database.h"

namespace brellin {

void SaveWebTranLog(Gateway& gateway, TextView direction, TextView content, TextView source) {
  if (!gateway.his.Connection()->IsOpen()) return;

  const KioskRequestState& request = gateway.request;
  // Shared by both attempts, so the substitute row differs only in 内容 and can still be matched to
  // its request.
  const auto insert = [&](TextView text) {
    ExecuteSQL(gateway.his,
               u"Insert Into Web交易日志(记录时间, 三方请求时间, 三方请求id, 交易号, 方向, 内容, 记录id)"
               u" Values(Sysdate, ?, ?, ?, ?, ?, ?)",
               {request.gstrReqTimestamp, request.gstrReqId, request.gstrTranCode, direction, text, source});
  };
  try {
    insert(content);
  } catch (...) {
    insert(Concat(u"日志写入错误:", CurrentError().description));
  }
}

}  // namespace brellin
