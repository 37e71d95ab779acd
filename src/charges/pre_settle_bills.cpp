/*
 * Quotes a patient's bills and keeps the quote on the thread for the payment that follows.
 * PreSettleBills checks the request and the bills, has the platform work out the insured share or
 * quotes self-payment, stores the quote in 门诊处方预算 and takes off the advance payment. The shared
 * ChargeState holds the request, the result and the pending settlement. That settlement is closed
 * before the work starts and opened again as its last step, so a refused quote leaves nothing to
 * pay.
 */
#include "charges/pre_settle_bills.h"

#include <optional>

#include "charges/bills.h"
#include "charges/chronic_disease.h"
#include "charges/pre_settlement_core.h"
#include "foundation/database.h"
#include "foundation/number_text.h"
#include "gateway/handler_frame.h"
#include "visit/call_context.h"

namespace brellin::charges {
namespace {

constexpr HandlerLabels kLabels = {{u"mdl收费预算", u"qvOneCard_BMZJF001"}, u"【收费预算出参】"};

Text Cents(double amount) { return FormatFixed(amount, 2); }

ChargePreIn ReadRequest(const KioskRequestState& request) {
  return {
      .patid = RequestParameter(request, u"patid"),
      .cfxhhj = RequestParameter(request, u"cfxhhj"),
      .czksfbz = RequestParameter(request, u"czksfbz"),
      .zfjsbz = RequestParameter(request, u"zfjsbz"),
      .ybrc = RequestParameter(request, u"ybrc"),
  };
}

double TracedOpenTotal(Gateway& gateway, const Bills& bills) {
  const double total = OpenTotal(gateway.his, bills);
  gateway.logs.WriteTraceLog(u"【获取单据的金额】", gateway.his.gstrSQL);
  gateway.logs.WriteTraceLog(u"【rsTmp金额】", FormatNumText(total));
  return total;
}

// Uses up a number of the sequence on each call, even when StoreOrReuseRow then returns an older
// id.
Text NewPreSettlementId(His& his) {
  return OpenSQLRecord(his, u"Select 病人结帐记录_Id.Nextval As 结帐ID From Dual", u"获取结帐id")[u"结帐ID"]
      .ToText();
}

// Returns the fund summary.
Text PreSettleWithPlatform(Gateway& gateway, VisitSteps& steps, const Bills& bills) {
  // The rows are loaded first, and the call context must be there before the diagnosis is set in
  // it.
  RecordSet fee_rows = LoadFeeRows(gateway, bills);
  gateway.logs.WriteTraceLog(u"【rs基础数据】", kCardReadingQuery);
  LoadCallContext(gateway, bills.patid);

  const std::optional<Diagnosis> diagnosis = FindDiagnosis(gateway, bills);
  // No diagnosis at all ends the quote, while one without its code or name is replaced by the
  // default on the next line.
  if (!diagnosis) Refuse(u"未找到可用诊断或诊断不规范，不可结算。", kAskForHelp);
  SetDiagnosis(gateway.context, CompleteOrDefault(*diagnosis));
  if (个人慢病查询_YNZHYB(gateway, bills.patid)) Refuse(u"慢特病患者请去窗口缴费，谢谢！");
  gateway.logs.WriteTraceLog(u"【诊断】", diagnosis->name);

  // Cleared so that the steps of an earlier pre-settlement on this thread are not taken for this
  // one's.
  steps = {};
  StartVisitRecord(gateway, ToLong(ToNumber(bills.patid)), kInsuranceType);
  Text summary;
  if (!门诊虚拟结算_YNZHYB(gateway, steps, fee_rows, summary, kInsuranceType)) RefuseFailedPreSettlement();
  return summary;
}

// The same bills keep their first row, and its id, however often they are pre-settled.
Text StoreOrReuseRow(His& his, const Bills& bills, const ChargePreIn& in, const ChargePreOut& out) {
  // Reads the first column of the first row. It is asked for the count first, and for the id only
  // when a row is known to exist.
  const auto query = [&](TextView column, TextView caption) {
    return OpenSQLRecord(
               his, Concat(u"Select ", column, u" From 门诊处方预算 Where 病人id = [1] And 单据集合 = [2]"),
               caption, bills.patid, bills.numbers)
        .At(0);
  };
  if (query(u"Count(*)", u"获取预结帐ID").ToDouble() > 0) return query(u"预结帐id", u"获取病人id").ToText();
  // The values must follow the column list, with the time filled in by the database. An existing
  // row is not updated, only its id is returned.
  ExecuteSQL(
      his,
      u"Insert Into 门诊处方预算(病人Id, 记录时间, 单据集合, 是否使用门诊预交款, 是否自费结算, 预结帐id, 金额, 备注)"
      u" Values(?, Sysdate, ?, ?, ?, ?, ?, ?)",
      {bills.patid, bills.numbers, in.czksfbz, in.zfjsbz, out.sjh, out.zje, out.bz});
  return out.sjh;
}

// The advance payment covers as much of the patient's share as it can. A balance in debt covers nothing.
Text AdvanceShare(His& his, const ChargePreIn& in, const Text& zfje) {
  // Applies only when the request asks for it with "1". For a share of 50, a balance of 30 covers
  // 30, a balance of 80 covers 50 and a balance of -5 covers 0.
  if (in.czksfbz != u"1") return u"0";
  const Value balance = AdvanceBalance(his, in.patid);
  if (balance.ToDouble() <= 0) return u"0";
  return balance.ToDouble() < ToNumber(zfje) ? balance.ToText() : zfje;
}

Text PreSettleBills(Gateway& gateway, ChargeState& state) {
  // Stores the request in the thread's state and refers to it there, so the settlement later finds
  // the same values.
  const ChargePreIn& in = state.gtypChargePreIn = ReadRequest(gateway.request);
  if (in.cfxhhj.empty()) Refuse(u"缴费处方号错误，传入值为【", in.cfxhhj, u"】！");
  const Bills listed{in.patid, in.cfxhhj};
  // Works on the numbers as they were sent, so an uninsurable bill is refused before the list is
  // checked for bills that are not open.
  RefuseUninsurableBills(gateway, listed);
  const Bills found = ConfirmOpenBills(gateway, listed);
  const double total = TracedOpenTotal(gateway, found);
  if (total == 0) Refuse(u"传入单据号合计金额为0【", in.cfxhhj, u"】！");

  ChargePreOut out;
  out.zje = FormatNumText(total);
  out.sjh = NewPreSettlementId(gateway.his);
  // Only "0" asks the platform. Other values, an empty one included, quote the whole total as
  // self-payment.
  if (in.zfjsbz == u"0") {
    // The list as sent may name a bill twice. That does not double its rows, because LoadFeeRows
    // selects with In and does not join the numbers.
    QuoteInsured(out, gateway, PreSettleWithPlatform(gateway, state.steps, listed), Cents);
  } else {
    QuoteSelfPay(out, Cents(total));
  }
  // Replaces the new id with the stored one, so the answer and the thread's state both name the
  // row that exists.
  out.sjh = StoreOrReuseRow(gateway.his, found, in, out);
  out.zhzf = AdvanceShare(gateway.his, in, out.zfje);
  // What is left to pay: a share of 50.00 with 30 from the advance payment gives "20.00".
  out.ysje = Cents(ToNumber(out.zfje) - ToNumber(out.zhzf));

  // Reached only when nothing was refused, so a failed quote does not overwrite the previous
  // result with a partial one.
  state.gtypChargePreOut = out;
  state.pending.Open(gateway, in.patid);
  return TagLines({{u"sjh", out.sjh}}) + TagLines(out.Tags()) + TagLines(out.funds);
}

}  // namespace

// Closing comes before RunHandler, so even a request that fails at its first check ends the
// earlier quote's pending settlement.
int16_t qvOneCard_BMZJF001(Gateway& gateway, ChargeState& state, Text& OutXml) {
  state.pending.Close();
  return RunHandler(gateway, kLabels, OutXml, [&] { return PreSettleBills(gateway, state); });
}

}  // namespace brellin::charges
