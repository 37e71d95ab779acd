/*
 * Takes a pre-settled visit through the platform's settlement and books the result in the HIS.
 * BuildMessage fixes the visit key and the message id, and the exception row, the correction and
 * the final delete all name the settlement by them. StoreAnswer keeps the answer's `setlinfo` and
 * the final fund split, from which CloseVisit writes its records. Each step thus rests on what an
 * earlier one left in the object or in the gateway, so the steps cannot change places.
 */
#include "visit/settlement.h"

#include "foundation/number_text.h"
#include "foundation/procedure_call.h"
#include "foundation/product.h"
#include "gateway/insure_message.h"
#include "gateway/insure_records.h"
#include "gateway/platform_call.h"
#include "gateway/platform_message.h"
#include "visit/call_context.h"
#include "visit/funds.h"
#include "visit/settlement_records.h"

namespace brellin {
namespace {

constexpr TextView kIdentityCardCode = u"02";

// The HIS also passes other things in `strAdvance`; a first field below 10 is no list of ids.
std::vector<int32_t> SettlementIds(const Gateway& gateway, const SettlementOrder& order) {
  // Without a bar, `find` gives npos and the whole text is the first field. With `101,102|x` the
  // field is `101,102`; without its commas it reads 101102, which is at least 10, so the ids are
  // 101 and 102. A field of `3` fails the test and leaves the order's own id.
  const TextView first_field = TextView(order.strAdvance).substr(0, order.strAdvance.find(u'|'));
  const bool listed = LeadingNumber(first_field) > 0 && ToNumber(Without(first_field, u",")) >= 10 &&
                      gateway.his_version.gblnHis1026;
  if (!listed) return {order.lng结帐ID};

  std::vector<int32_t> ids;
  for (const Text& id : Split(first_field, u',')) ids.push_back(ToLong(ToNumber(id)));
  return ids;
}

bool BuildIdentityCheck(Gateway& gateway) {
  const InsureCallContext& context = gateway.context;
  if (!InitPatientMessage(gateway, u"1192")) return false;
  // `infno` names 2207, the settlement that this check comes before.
  AddInput(gateway, u"data",
           {
               {u"infno", u"2207"},
               {u"mdtrt_cert_type", CodeOf(context.gstr凭证类型)},
               {u"mdtrt_cert_no", context.gstr凭证号码},
               {u"cardtype", context.gstr卡片类型},
               {u"psn_cert_type", context.gstr人员证件类型},
               {u"psn_name", context.gstr人员姓名},
               {u"certno", context.gstr证件号码},
               {u"cardtoken", context.gstr社保卡令牌},
           });
  return true;
}

// No fund takes money back from a settlement of fees.
void RefuseNegativeFund(const FundSplit& funds) {
  for (const Fund& fund : kFunds) {
    // Each fund holds a pointer to its member of the split, so a fund added to `kFunds` is checked
    // here too. Zero passes.
    const double amount = funds.*fund.amount;
    if (amount < 0) Refuse(u"医保结算【", fund.name, u"】为负数：", FormatNumText(amount));
  }
}

Text FundSummaryText(const FundSplit& funds) {
  return ListFunds(funds, u"||", u"个人帐户|0", [](const Fund& fund, double amount) {
    return Concat(fund.name, u"|", FormatNumText(amount));
  });
}

}  // namespace

// The gateway, the order and the correction are held by reference and must outlive this object.
// The ids are worked out once, here, so a later change to `strAdvance` has no effect.
Settlement::Settlement(Gateway& gateway, const SettlementOrder& order, Correction& correction, Arming arming)
    : gateway_(gateway),
      order_(order),
      correction_(correction),
      arming_(arming),
      settlement_ids_(SettlementIds(gateway, order)) {}

bool Settlement::RecheckIdentity() {
  // This credential type settles without a 1192.
  if (CodeOf(gateway_.context.gstr凭证类型) == kIdentityCardCode) return true;
  Dialogs& dialogs = gateway_.ports.dialogs;

  if (!BuildIdentityCheck(gateway_)) return false;
  if (CallInsurePlatform(gateway_, u"1192")) return true;
  dialogs.Show(u"身份核验失败,需要重新身份识别！", Dialogs::kPlain, kProductName);

  // The message is built afresh for the second try. A message that cannot be built ends the check
  // without a box.
  if (!BuildIdentityCheck(gateway_)) return false;
  if (CallInsurePlatform(gateway_, u"1192")) return true;
  dialogs.Show(u"身份再次核验失败！不允许继续操作！", Dialogs::kSystemModal, kProductName);
  return false;
}

bool Settlement::BuildMessage() {
  const InsureCallContext& context = gateway_.context;
  if (!InitPatientMessage(gateway_, u"2207")) return false;
  // Copied because later steps must name this very message, whatever the gateway's current call is
  // by then.
  msgid_ = gateway_.call.gstrMsgId;
  visit_ = VisitCallKey(gateway_, gateway_.gtypVisitRecord.病人ID, order_.intInsure);

  // The total of the pre-settlement. It goes out twice, as the whole cost and as the amount in
  // scope, which fits the three self-paid parts being sent as 0.
  const Text total = FormatNumText(gateway_.gtypFundSplit.医疗费总额);
  const Json data = AddInput(gateway_, u"data",
                             {
                                 {u"psn_no", visit_.psn_no},
                                 {u"mdtrt_cert_type", CodeOf(context.gstr凭证类型)},
                                 {u"mdtrt_cert_no", context.gstr凭证号码},
                                 {u"med_type", CodeOf(context.gstrMedType)},
                                 {u"medfee_sumamt", total},
                                 {u"psn_setlway", CodeOf(context.gstrSettleWay)},
                                 {u"mdtrt_id", visit_.mdtrt_id},
                                 {u"chrg_bchno", visit_.ipt_otp_no},
                                 {u"insutype", CodeOf(context.gstr险种类别)},
                                 {u"acct_used_flag", context.gblnUseAccount ? u"1" : u"0"},
                                 {u"invono", IntegerText(order_.lng结帐ID)},
                                 {u"fulamt_ownpay_amt", u"0"},
                                 {u"overlmt_selfpay", u"0"},
                                 {u"preselfpay_amt", u"0"},
                                 {u"inscp_scp_amt", total},
                             });
  data.Add(u"exp_content", JsonObjectOf({
                               {u"cardtoken", Nvl(context.gstr社保卡令牌)},
                               {u"acct_payamt", Nvl(order_.cur个帐支付)},
                               {u"elec_bill_code", u""},
                               {u"elec_billno_code", u""},
                               {u"elec_bill_chkcode", u""},
                           }));
  return true;
}

// Needs the visit key and the message id, so it may run only after BuildMessage.
void Settlement::ArmCorrection() { correction_.Arm({visit_, Nvl(gateway_.context.gstr参保地区划), msgid_}); }

bool Settlement::Send() {
  gateway_.gtypCallKey = visit_;
  // The arming decides what a failing insert leaves behind: armed here, a correction is already
  // pending when the row cannot be written; armed after the row, none is.
  if (arming_ == Arming::kBeforeExceptionRow) ArmCorrection();
  SaveExceptionRow(u"", u"0", u"交易前保存");
  if (arming_ == Arming::kAsMessageGoesOut) ArmCorrection();
  return correction_.Deliver([&] { return CallInsurePlatform(gateway_, u"2207"); });
}

void Settlement::StoreAnswer() {
  setlinfo_ = AnswerOutput(gateway_).ObjectAt(u"setlinfo");
  const Text setl_id = setlinfo_.TextAt(u"setl_id");
  // Without its id the settlement can be matched by nothing, so it is no verdict.
  if (Trim(setl_id).empty()) throw Error(Fault::kObjectNotSet, u"setl_id");
  // Noted before the fund check and the writes, since these can raise and the correction should
  // have the id by then.
  correction_.NoteSettlementId(setl_id);
  const FundSplit funds = ReadFundSplit(setlinfo_);
  RefuseNegativeFund(funds);

  // The same message id as before sending, now with the settlement id and status 1 in place of an
  // empty id and 0.
  SaveExceptionRow(setl_id, u"1", u"交易后保存");
  StoreSettlementAnswer(gateway_, order_, setlinfo_);
  // Set last, so it changes only once the answer is stored. CloseVisit and the comparison with the
  // pre-settlement read it.
  gateway_.gtypFundSplitFinal = funds;
}

Settled Settlement::CloseVisit() {
  His& his = gateway_.his;
  // The split is copied, so nothing below can alter what the caller gets.
  Settled settled{gateway_.gtypFundSplitFinal, FundSummaryText(gateway_.gtypFundSplitFinal)};
  gateway_.logs.WriteTraceLog(u"【12171611:出参信息】入参", settled.summary);
  if (gateway_.his_version.gblnHis1026) {
    ExecuteProcedure(his, ProcedureCall(u"QV_医保核对表_INSERT", order_.lng结帐ID, settled.summary), u"");
  }
  for (const int32_t id : settlement_ids_) SaveSettlementRecord(gateway_, order_, id, setlinfo_);

  就诊登记记录& visit = gateway_.gtypVisitRecord;
  // This call and the records above read the settlement time, so both must come before it is reset
  // below.
  ExecuteProcedure(his,
                   ProcedureCall(u"qv_就诊登记记录_结束", order_.intInsure, visit.病人ID, 0, visit.结算时间,
                                 order_.lng结帐ID),
                   u"就诊结束");
  ClearVisitRecords(gateway_);
  visit.结算时间 = {};  // The key of a settled visit, which no later rollback may delete.
  return settled;
}

void Settlement::Conclude() {
  // Finds the row by values that SaveExceptionRow stored with it. Run too early, it would remove
  // the trace of a settlement not yet booked.
  ExecuteProcedure(gateway_.his,
                   ProcedureCall(u"YN_平台结算异常_delete", order_.intInsure, msgid_, visit_.psn_no),
                   u"交易后保存");
}

void Settlement::SaveExceptionRow(TextView setl_id, TextView status, TextView caption) {
  ExecuteProcedure(gateway_.his,
                   ProcedureCall(u"YN_平台结算异常_Insert", order_.intInsure, u"2207", msgid_, visit_.psn_no,
                                 visit_.mdtrt_id)
                       .Add(setl_id, gateway_.his.UserInfo.姓名, gateway_.context.gstr参保地区划, status),
                   caption);
}

void ReportSettlementError(Gateway& gateway, TextView routine, const Error& error) {
  ReportError(gateway, routine, error, OpenTransaction::kRestart);
}

}  // namespace brellin
