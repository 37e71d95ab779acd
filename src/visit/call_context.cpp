/*
 * Carries the stored card reading into the gateway's shared state, from which the settlement
 * messages and the call log take the patient's identity. LoadCallContext fills the context, and
 * the visit record is then described from it, so the card and the diagnosis must be set before
 * FillVisitRecord or StartVisitRecord. VisitCallKey reads both the context and the visit record,
 * which must therefore belong to the same patient.
 */
#include "visit/call_context.h"

#include "foundation/database.h"
#include "foundation/number_text.h"

namespace brellin {

RecordSet QueryCardReading(His& his, TextView patid) {
  return OpenSQLRecord(his, kCardReadingQuery, u"患者中间信息", patid);
}

void LoadCallContext(Gateway& gateway, TextView patid) {
  const RecordSet card = QueryCardReading(gateway.his, patid);
  if (RecordIsEmpty(card)) Refuse(u"未找到该病人的医保身份信息，请先在自助机上读卡！");
  const auto column = [&](TextView name) { return card[name].TextOrEmpty(); };

  InsureCallContext& context = gateway.context;
  context.gstr个人编号 = column(u"个人编号");
  context.gstr险种类别 = column(u"险种类别");
  context.gstr凭证类型 = column(u"凭证类型");
  context.gstr凭证号码 = column(u"凭证号码");
  context.gstr参保地区划 = column(u"参保地区划");
  context.gstr人员证件类型 = column(u"人员证件类型");
  context.gstr人员姓名 = column(u"人员姓名");
  context.gstr证件号码 = column(u"证件号码");

  const bool social_security_card = context.gstr凭证类型 == kSocialSecurityCard;
  // Other credentials clear both fields, so that nothing from a previous patient's card stays in
  // the shared context.
  context.gstr社保卡令牌 = social_security_card ? column(u"社保卡令牌") : u"";
  context.gstr卡片类型 = social_security_card ? column(u"卡片类型") : u"";
  context.gstrMedType = kGeneralOutpatient;
  context.gstrSettleWay = kSettleByItem;

  // An e-voucher's token is its credential number.
  gateway.logs.tokens().Remember(social_security_card ? context.gstr社保卡令牌 : context.gstr凭证号码);
}

void SetDiagnosis(InsureCallContext& context, const Diagnosis& diagnosis) {
  context.gstrDiagCode = diagnosis.code;
  context.gstrDiagName = diagnosis.name;
}

void FillVisitRecord(Gateway& gateway, int32_t patient, int16_t intInsure) {
  const InsureCallContext& context = gateway.context;
  就诊登记记录& visit = gateway.gtypVisitRecord;
  visit.险类 = intInsure;
  visit.病人ID = patient;
  visit.医疗类别 = CodeOf(context.gstrMedType);
  // Both diagnosis fields get the same text; the default diagnosis gives "Z01.700|实验室检查".
  visit.诊断 = visit.诊断2 = Join({context.gstrDiagCode, context.gstrDiagName}, u"|");
  visit.凭证 = Join({context.gstr凭证类型, context.gstr凭证号码, context.gstr个人编号}, u"|");
  visit.个人编号 = context.gstr个人编号;
}

// The 结算时间 goes too: a rollback deletes by it, and would otherwise delete the previous visit's record.
void StartVisitRecord(Gateway& gateway, int32_t patient, int16_t intInsure) {
  // The reset has to come before the fill: FillVisitRecord does not touch mdtrt_id and ipt_otp_no,
  // which would otherwise still name the previous visit.
  gateway.gtypVisitRecord = {};
  FillVisitRecord(gateway, patient, intInsure);
}

CallLogKey VisitCallKey(const Gateway& gateway, int32_t patient, int16_t intInsure) {
  const 就诊登记记录& visit = gateway.gtypVisitRecord;
  return {intInsure, IntegerText(patient), gateway.context.psn_no(), visit.ipt_otp_no, visit.mdtrt_id};
}

}  // namespace brellin
