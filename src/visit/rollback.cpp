#include "visit/rollback.h"

#include <optional>

#include "foundation/database.h"
#include "foundation/error.h"
#include "foundation/number_text.h"
#include "foundation/procedure_call.h"
#include "gateway/handler_frame.h"
#include "gateway/platform_call.h"
#include "gateway/platform_message.h"

namespace brellin {
namespace {

bool CancelRegistration(Gateway& gateway, VisitSteps& steps) {
  if (!steps.gblnVisitRegistered) return true;
  if (!InitPatientMessage(gateway, u"2202")) return false;
  AddInput(gateway, u"data",
           {
               {u"psn_no", gateway.context.psn_no()},
               {u"mdtrt_id", gateway.gtypVisitRecord.mdtrt_id},
               {u"ipt_otp_no", gateway.gtypVisitRecord.ipt_otp_no},
           });
  CallInsurePlatform(gateway, u"2202");
  steps.gblnVisitRegistered = false;
  steps.gblnVisitInfoSent = false;
  return true;
}

// The HIS keys a visit record by patient and time alone, and two visits of one patient can begin in the same
// second. The record that such a key finds may then be an earlier visit's that has been settled since.
//
// The columns read here are this library's assumption about the HIS. Where the query fails, on a HIS that
// names them otherwise or for a user who may not read the table, the record is deleted unchecked, since a
// failed visit must not leave its rows behind, and the error log says why. Only this query fails softly.
std::optional<Text> SettledRecordOfKey(Gateway& gateway, int32_t patient, int16_t intInsure) {
  const 就诊登记记录& visit = gateway.gtypVisitRecord;
  RecordSet rows;
  try {
    rows = OpenSQLRecord(gateway.his,
                         u"Select 结帐ID From 就诊登记记录"
                         u" Where 险类 = [1] And 病人ID = [2] And 主页ID = 0 And 结算时间 = [3]"
                         u" And 结帐ID Is Not Null",
                         u"检查就诊信息", intInsure, patient, visit.结算时间);
  } catch (const Error& error) {
    gateway.logs.ErrLog(u"检查就诊信息", u"就诊登记记录", IntegerText(error.number),
                        Concat(u"检查就诊信息失败，照常删除：病人ID=", IntegerText(patient), u" 结算时间=",
                               visit.结算时间.ToText(), u" mdtrt_id=", visit.mdtrt_id, u" ",
                               error.description, kBeforeLastSql, gateway.his.gstrSQL));
    return std::nullopt;
  }
  if (RecordIsEmpty(rows)) return std::nullopt;
  return rows[u"结帐ID"].ToText();
}

void DeleteVisitRecord(Gateway& gateway, int32_t patient, int16_t intInsure) {
  const 就诊登记记录& visit = gateway.gtypVisitRecord;
  const std::optional<Text> 结帐ID = SettledRecordOfKey(gateway, patient, intInsure);
  if (结帐ID) {
    gateway.logs.ErrLog(u"删除就诊信息", u"qv_就诊登记记录_DELETE", IntegerText(kBusinessError),
                        Concat(u"就诊登记记录已结帐，未删除：病人ID=", IntegerText(patient), u" 结算时间=",
                               visit.结算时间.ToText(), u" 结帐ID=", *结帐ID, u" mdtrt_id=", visit.mdtrt_id));
    return;
  }
  ExecuteProcedure(gateway.his,
                   ProcedureCall(u"qv_就诊登记记录_DELETE", intInsure, patient, 0, visit.结算时间),
                   u"删除就诊信息");
}

}  // namespace

void CancelInsureVisit(Gateway& gateway, VisitSteps& steps, int32_t patient, int16_t intInsure) {
  就诊登记记录& visit = gateway.gtypVisitRecord;
  visit.awaits_settlement = false;
  if (!CancelFeeDetails(gateway, steps) || !CancelRegistration(gateway, steps)) return;

  DeleteVisitRecord(gateway, patient, intInsure);
  His& his = gateway.his;
  ExecuteProcedure(his, ProcedureCall(u"Qv_YN_平台参保信息_Delete", intInsure, patient, visit.mdtrt_id),
                   u"删除参保信息");
  ExecuteProcedure(his, ProcedureCall(u"Qv_YN_平台参保身份_Delete", intInsure, patient, visit.mdtrt_id),
                   u"删除参保身份");
  ExecuteProcedure(his, ProcedureCall(u"Qv_YN_平台就诊信息_Delete", intInsure, patient, 0, visit.mdtrt_id),
                   u"删除就诊信息");
}

bool CancelFeeDetails(Gateway& gateway, VisitSteps& steps) {
  if (!steps.gblnFeeUploaded) return true;
  if (!InitPatientMessage(gateway, u"2205")) return false;
  AddInput(gateway, u"data",
           {
               {u"psn_no", gateway.context.psn_no()},
               {u"mdtrt_id", gateway.gtypVisitRecord.mdtrt_id},
               {u"chrg_bchno", u"0000"},
           });
  CallInsurePlatform(gateway, u"2205");
  steps.gblnFeeUploaded = false;
  return true;
}

}  // namespace brellin
