/*
 * Resets the visit's records held in the gateway and writes two of them to the HIS through stored
 * procedures. The record's type name serves as the key for both clearing and saving. 身份标识_YNZHYB
 * starts a visit afresh by combining these clears with dropping the person rows and the steps.
 */
#include "gateway/insure_records.h"

#include <utility>

#include "foundation/procedure_call.h"
#include "foundation/workstation_identity.h"

namespace brellin {
namespace {

void ClearVisitRecord(就诊登记记录& visit) {
  // Starting from a fresh record means that a field added later is cleared too, unless it is
  // carried over here.
  就诊登记记录 cleared;
  cleared.结算时间 = visit.结算时间;
  cleared.个人编号 = std::move(visit.个人编号);
  visit = std::move(cleared);
}

void ClearFunds(FundSplit& funds) { funds = {.医院负担 = funds.医院负担}; }

ProcedureCall SettleRecordCall(const 保险结算记录& r, TextView computer_name) {
  // Arguments go by position, so their order across all the Add calls must match the procedure's
  // parameter list; swapping two of the same type would raise no error here.
  return ProcedureCall(u"qv_yn_保险结算记录_insert", r.性质, r.记录ID, r.险类, r.病人ID, r.年度)
      .Add(r.acct_pay, r.hifes_pay, r.maf_pay, r.hifob_pay, r.Value10)
      .Add(r.acct_pay_2, r.oth_pay, r.act_pay_dedc, r.medfee_sumamt, r.fulamt_ownpay_amt, r.preselfpay_amt)
      .Add(r.inscp_scp_amt, r.hifp_pay, r.cvlserv_pay, r.overlmt_selfpay, r.hifmi_pay)
      .Add(r.setl_id, r.Value23, r.Value24, r.Text25, r.差异标志, computer_name)
      .Add(r.Text28, r.Text29, r.Text30, r.Value31, r.Text32, r.Text33, Argument::Sysdate());
}

ProcedureCall VisitRecordCall(const 就诊登记记录& r) {
  return ProcedureCall(u"qv_就诊登记记录_UPDATE", r.险类, r.病人ID, r.Key3, r.结算时间)
      .Add(r.Value5, r.医疗类别, r.Value7, r.Value8)
      .Add(r.诊断, r.诊断2, r.凭证, r.ipt_otp_no, r.mdtrt_id, r.病人信息);
}

}  // namespace

// Does not touch the database; rows already saved stay as they are.
void ClearInsureRecord(Gateway& gateway, TextView key) {
  if (key == u"保险结算记录") gateway.gtypSettleRecord = {};
  if (key == u"就诊登记记录") ClearVisitRecord(gateway.gtypVisitRecord);
  if (key == u"预结算方式") ClearFunds(gateway.gtypFundSplit);
  if (key == u"正式结算方式") ClearFunds(gateway.gtypFundSplitFinal);
  if (key == u"身份认证信息") gateway.gtypCardIdentity = {};
}

void ClearVisitRecords(Gateway& gateway) {
  for (const TextView key : {u"保险结算记录", u"就诊登记记录", u"预结算方式", u"正式结算方式"}) {
    ClearInsureRecord(gateway, key);
  }
}

bool SaveInsureRecord(Gateway& gateway, TextView key) {
  // Turning other keys away first lets the choice below treat everything but 就诊登记记录 as the
  // settlement record. The workstation's name is looked up only for that one.
  if (key != u"保险结算记录" && key != u"就诊登记记录") return false;
  const ProcedureCall call =
      key == u"就诊登记记录"
          ? VisitRecordCall(gateway.gtypVisitRecord)
          : SettleRecordCall(gateway.gtypSettleRecord, GetComputerName(gateway.ports.workstation));
  ExecuteProcedure(gateway.his, call, Concat(key, u"保存"));
  return true;
}

Text 身份标识_YNZHYB(Gateway& gateway) {
  gateway.person_rows = {};
  // The card identity is not among the records cleared here, so it outlives this call.
  ClearVisitRecords(gateway);
  gateway.steps = {};
  return {};
}

}  // namespace brellin
