#include "visit/rollback.h"

#include "foundation/procedure_call.h"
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

}  // namespace

void CancelInsureVisit(Gateway& gateway, VisitSteps& steps, int32_t patient, int16_t intInsure) {
  就诊登记记录& visit = gateway.gtypVisitRecord;
  visit.awaits_settlement = false;
  if (!CancelFeeDetails(gateway, steps) || !CancelRegistration(gateway, steps)) return;

  His& his = gateway.his;
  ExecuteProcedure(his, ProcedureCall(u"qv_就诊登记记录_DELETE", intInsure, patient, 0, visit.结算时间),
                   u"删除就诊信息");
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
