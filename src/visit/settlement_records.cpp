/*
 * Turns the platform's settlement answer into HIS records. One part passes the answer on nearly as
 * it came, through one call for the settlement and one for each entry of its fund list. The other
 * fills the gateway's shared settlement record and saves it, once for each HIS settlement id. Both
 * read the visit record, and the second also compares the two fund splits, so the final split must
 * be set and the settlement time still be there when it runs.
 */
#include "visit/settlement_records.h"

#include <algorithm>
#include <initializer_list>

#include "foundation/procedure_call.h"
#include "gateway/insure_records.h"
#include "gateway/platform_message.h"
#include "visit/funds.h"

namespace brellin {
namespace {

// The arguments with which both storing procedures begin. Whatever a caller adds comes after them.
ProcedureCall CallForSettlement(TextView procedure, const Gateway& gateway, const SettlementOrder& order) {
  return ProcedureCall(procedure, order.intInsure, gateway.gtypVisitRecord.病人ID, 0, order.lng结帐ID, 1, 1);
}

void AddMembers(ProcedureCall& call, const Json& object, std::initializer_list<TextView> members) {
  // Only the values are passed, not the member names, so the order of the list must match the
  // procedure's parameters. Reordering a list would put values into the wrong fields.
  for (const TextView member : members) call.Add(object.TextAt(member));
}

void StoreSettlementInfo(Gateway& gateway, const SettlementOrder& order, const Json& setlinfo) {
  ProcedureCall call = CallForSettlement(u"Qv_YN_平台结算信息_Modify", gateway, order);
  AddMembers(
      call, setlinfo,
      {u"mdtrt_id", u"setl_id", u"psn_no", u"psn_name", u"psn_cert_type", u"certno", u"gend", u"naty"});
  // The birth date, and the settlement time further down, go as date arguments and not as text.
  // That is why the member list is cut into three.
  call.Add(Argument::Date(setlinfo.TextAt(u"brdy")));
  AddMembers(call, setlinfo, {u"age", u"insutype", u"psn_type", u"cvlserv_flag"});
  call.Add(Argument::Date(setlinfo.TextAt(u"setl_time")));
  AddMembers(call, setlinfo, {u"mdtrt_cert_type", u"med_type",
                              u"medfee_sumamt",   u"fulamt_ownpay_amt",
                              u"overlmt_selfpay", u"preselfpay_amt",
                              u"inscp_scp_amt",   u"act_pay_dedc",
                              u"hifp_pay",        u"pool_prop_selfpay",
                              u"cvlserv_pay",     u"hifes_pay",
                              u"hifmi_pay",       u"hifob_pay",
                              u"maf_pay",         u"oth_pay",
                              u"fund_pay_sumamt", u"psn_part_amt",
                              u"acct_pay",        u"psn_cash_pay",
                              u"hosp_part_amt",   u"balc",
                              u"acct_mulaid_pay", u"medins_setl_id",
                              u"clr_optins",      u"clr_way",
                              u"clr_type"});
  // The raw answer is stored as well, next to the fields picked from it.
  call.Add(gateway.call.gstrJsonOut, gateway.context.gstr参保地区划);
  ExecuteProcedure(gateway.his, call, u"保存结算信息");
}

void StoreFundDetail(Gateway& gateway, const SettlementOrder& order, const Json& setlinfo,
                     const Json& detail) {
  ProcedureCall call = CallForSettlement(u"Qv_YN_平台结算明细_Modify", gateway, order);
  // The visit id comes from the visit record and the settlement id from `setlinfo`; only the
  // members below are read from the entry itself.
  call.Add(gateway.gtypVisitRecord.mdtrt_id, setlinfo.TextAt(u"setl_id"));
  AddMembers(call, detail,
             {u"fund_pay_type", u"inscp_scp_amt", u"crt_payb_lmt_amt", u"fund_payamt", u"fund_pay_type_name",
              u"setl_proc_info"});
  ExecuteProcedure(gateway.his, call, u"保存结算明细");
}

bool DiffersFromPreSettlement(const Gateway& gateway) {
  // Compares exactly, with no tolerance, and stops at the first difference: 30.2 quoted and 30.1
  // settled for one fund is enough, even if another fund makes up for it.
  return std::any_of(kFunds.begin(), kFunds.end(), [&](const Fund& fund) {
    return gateway.gtypFundSplit.*fund.amount != gateway.gtypFundSplitFinal.*fund.amount;
  });
}

void FillAmounts(保险结算记录& record, const Json& setlinfo) {
  // The record holds this amount in two fields, and both get the same value.
  record.acct_pay = record.acct_pay_2 = AmountAt(setlinfo, u"acct_pay");
  record.hifes_pay = AmountAt(setlinfo, u"hifes_pay");
  record.maf_pay = AmountAt(setlinfo, u"maf_pay");
  record.hifob_pay = AmountAt(setlinfo, u"hifob_pay");
  record.oth_pay = AmountAt(setlinfo, u"oth_pay");
  record.act_pay_dedc = AmountAt(setlinfo, u"act_pay_dedc");
  record.medfee_sumamt = AmountAt(setlinfo, u"medfee_sumamt");
  record.fulamt_ownpay_amt = AmountAt(setlinfo, u"fulamt_ownpay_amt");
  record.preselfpay_amt = AmountAt(setlinfo, u"preselfpay_amt");
  record.inscp_scp_amt = AmountAt(setlinfo, u"inscp_scp_amt");
  record.hifp_pay = AmountAt(setlinfo, u"hifp_pay");
  record.cvlserv_pay = AmountAt(setlinfo, u"cvlserv_pay");
  record.overlmt_selfpay = AmountAt(setlinfo, u"overlmt_selfpay");
  record.hifmi_pay = AmountAt(setlinfo, u"hifmi_pay");
}

}  // namespace

void StoreSettlementAnswer(Gateway& gateway, const SettlementOrder& order, const Json& setlinfo) {
  StoreSettlementInfo(gateway, order, setlinfo);

  // The list stands beside `setlinfo` in the output, not inside it. It is read from the gateway's
  // current call, which must therefore still be the 2207. An empty list stores no detail rows.
  const Json details = AnswerOutput(gateway).ArrayAt(u"setldetail");
  const Text answer = JsonToString(gateway.call.gobjJsonOut);
  gateway.logs.WriteTraceLog(u"【12171611:】入参", answer);
  for (const Json& detail : details.Items()) StoreFundDetail(gateway, order, setlinfo, detail);
  gateway.logs.WriteTraceLog(u"【12171611:保存结算信息】入参", answer);
}

void SaveSettlementRecord(Gateway& gateway, const SettlementOrder& order, int32_t id, const Json& setlinfo) {
  const InsureCallContext& context = gateway.context;
  const 就诊登记记录& visit = gateway.gtypVisitRecord;
  保险结算记录& record = gateway.gtypSettleRecord;
  // The record is shared by all ids of a settlement. Without this reset, the amounts of one id
  // would carry over to the next.
  record = {};
  record.性质 = 1;
  record.记录ID = id;
  record.险类 = order.intInsure;
  record.病人ID = visit.病人ID;
  record.年度 = static_cast<int16_t>(visit.结算时间.ToFields().year);
  // For ids 101 and 102 under order id 101, the record of 101 gets the amounts and the platform's
  // settlement id, while 102 keeps empty amounts and the id 0. The money is thus booked once.
  if (id == order.lng结帐ID) FillAmounts(record, setlinfo);
  record.setl_id = id == order.lng结帐ID ? setlinfo.TextAt(u"setl_id") : u"0";
  // Set alike on each record of the settlement, also on those without amounts.
  record.差异标志 = DiffersFromPreSettlement(gateway) ? 1 : 0;
  // The answer's type first, then the two codes that were sent: 11, 11 and 310 give `11#11#310`.
  record.Text29 =
      Join({setlinfo.TextAt(u"med_type"), CodeOf(context.gstrMedType), CodeOf(context.gstr险种类别)}, u"#");
  record.Text30 = visit.mdtrt_id;
  // `record` refers to the gateway's own copy, so the save finds there what was filled in above.
  SaveInsureRecord(gateway, u"保险结算记录");
}

}  // namespace brellin
