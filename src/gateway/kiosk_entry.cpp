/*
 * Takes a kiosk request from call to answer. qvfRun first claims the gateway for this call, then
 * Serve makes sure of the connection, parses the request, logs it and hands it to the handler with
 * the matching code. The request state in the gateway carries the ids, the transaction code and
 * the log direction from step to step. Whatever Serve throws becomes a failure answer, and the
 * answer is logged before it is handed out.
 */
#include "gateway/kiosk_entry.h"

#include <optional>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "foundation/operator.h"
#include "foundation/product.h"
#include "gateway/kiosk_answer.h"
#include "gateway/kiosk_log.h"

namespace brellin {
namespace {

constexpr TextView kLogSource = u"自助机";

void CheckConnection(Gateway& gateway) {
  try {
    gateway.ports.components.Create();
    // A cheap probe: a dropped connection shows up here as an exception, which clears the flag and
    // makes EnsureConnection reconnect.
    ExecuteSQL(gateway.his, u"select id from 部门表");
  } catch (...) {
    gateway.request.gblnConnected = false;
  }
}

// Letting go of the old connection closes it, also when it is too broken to be closed in order.
void Reconnect(Gateway& gateway) {
  gateway.his.gcnOracle.reset();
  const Text connection_string =
      gateway.ports.settings.ReadProtected(Settings::kOwnSection, Settings::kConnectionString);
  if (connection_string.empty()) {
    Refuse(u"缺少数据库连接设置【", Settings::kConnectionString,
           u"】，请运行 brellin-settings.exe 进行设置！");
  }
  gateway.his.Connection()->Open(connection_string);
  GetUserInfo(gateway.his, gateway.logs);
  // Set last, so that a failure in any step above leaves the flag false and the next request tries
  // again.
  gateway.request.gblnConnected = true;
}

void EnsureConnection(Gateway& gateway) {
  CheckConnection(gateway);
  if (!gateway.request.gblnConnected) {
    Reconnect(gateway);
  } else if (gateway.his.UserInfo.ID == 0) {
    // One failed load must not leave the kiosk without an operator for as long as it runs.
    GetUserInfo(gateway.his, gateway.logs);
  }
  gateway.logs.WriteTraceLog(u"【数据连接】", u"正常");
}

void LoadRequest(Gateway& gateway, TextView InXml) {
  KioskRequestState& request = gateway.request;
  request.gobjXML = gateway.ports.xml.Parse(InXml);
  if (!request.gobjXML) Refuse(u"传入参数XML不能解析！");
  gateway.logs.WriteTraceLog(u"【入参类型判断】", u"正常");

  const std::optional<Text> timestamp = request.gobjXML->SelectText(u"request/timestamp");
  const std::optional<Text> id = request.gobjXML->SelectText(u"request/requestid");
  // Both ids are stored before either is checked, so that the failure row in the kiosk log still
  // carries the one that was present.
  request.gstrReqTimestamp = timestamp.value_or(u"");
  request.gstrReqId = id.value_or(u"");
  if (!timestamp) throw Error(Fault::kObjectNotSet, u"request/timestamp");
  if (!id) throw Error(Fault::kObjectNotSet, u"request/requestid");
}

int16_t Serve(Gateway& gateway, std::span<const KioskTransaction> transactions, TextView InXml,
              Text& OutXml) {
  KioskRequestState& request = gateway.request;
  gateway.logs.WriteTraceLogLocal(u"【调用his动态库】", u"成功");
  EnsureConnection(gateway);
  LoadRequest(gateway, InXml);
  // Must follow LoadRequest, which supplies the ids for this row.
  SaveWebTranLog(gateway, kDirectionIn, InXml, kLogSource);
  // The assumed direction of the answer's row; RunHandler changes it to kDirectionFailed when the
  // work throws.
  request.gstrLogDirection = kDirectionOut;
  gateway.logs.WriteTraceLog(Concat(u"【", request.gstrTranCode, u"】入参"), InXml);

  for (const KioskTransaction& transaction : transactions) {
    if (transaction.code == request.gstrTranCode) return transaction.handler(OutXml);
  }
  // Refuse has to throw, as nothing is returned after it.
  Refuse(u"未知请求！");
}

Text AnswerEntryFailure(Gateway& gateway, const Error& error) {
  gateway.logs.ErrLog(u"qvfRun", kProductName, IntegerText(error.number), error.description);
  return FailureAnswer(error.description);
}

void SaveAnswer(Gateway& gateway, TextView answer) {
  // A failed log row must not replace an answer that is already decided.
  try {
    SaveWebTranLog(gateway, gateway.request.gstrLogDirection, answer, kLogSource);
  } catch (...) {
    // The answer stands, and may report money that has moved.
  }
}

}  // namespace

int16_t qvfRun(Gateway& gateway, std::span<const KioskTransaction> transactions, TextView TranCode,
               TextView InXml, Text& OutXml) {
  // Declared outside the try so that the claim lasts until qvfRun returns, covering the logging of
  // the answer too.
  std::optional<ExclusiveCall> exclusive;
  try {
    exclusive.emplace(gateway);
  } catch (const Error& error) {
    // No row in the kiosk log: it would land in the running request's transaction.
    OutXml = AnswerEntryFailure(gateway, error);
    return 0;
  }

  KioskRequestState& request = gateway.request;
  int16_t result = 0;
  Text answer;
  try {
    // Cleared first, since a request that fails before LoadRequest would otherwise be logged under
    // the previous one's ids.
    request.gstrReqTimestamp.clear();
    request.gstrReqId.clear();
    request.gstrTranCode = TranCode;
    result = Serve(gateway, transactions, InXml, answer);
  } catch (...) {
    // The result is still 0 here, because Serve threw before it could be assigned.
    answer = AnswerEntryFailure(gateway, CurrentError());
    request.gstrLogDirection = kDirectionFailed;
  }
  SaveAnswer(gateway, answer);
  OutXml = std::move(answer);
  return result;
}

}  // namespace brellin
