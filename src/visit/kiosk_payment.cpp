#include "visit/kiosk_payment.h"

#include <cmath>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "gateway/handler_frame.h"
#include "visit/funds.h"

namespace brellin {
namespace {

void Commit(Gateway& gateway, const Correction& correction) {
  try {
    CommitHandlerTransaction(gateway);
  } catch (...) {
    // If it was only the confirmation that got lost, the HIS holds a settlement that is about to be
    // corrected.
    correction.LogForReconciliation(u"HIS 提交结果不明");
    throw;
  }
}

}  // namespace

AnswerTags Quote::Tags() const {
  return {
      {u"zje", zje},   {u"zfje", zfje}, {u"ybzf", ybzf},     {u"yhje", u"0"}, {u"zhzf", zhzf},
      {u"ysje", ysje}, {u"bz", bz},     {u"ybzhzf", ybzhzf}, {u"ybcc", ybcc},
  };
}

void QuoteSelfPay(Quote& quote, TextView zfje) {
  quote.zfje = zfje;
  quote.ybzf = u"0";
  quote.bz = u"全自费";
  quote.ybzhzf = u"0";
  quote.funds = SelfPayFundTags(u"");
}

void QuoteInsured(Quote& quote, const Gateway& gateway, TextView summary, Text (*format)(double)) {
  const FundSplit& funds = gateway.gtypFundSplit;
  const double gdblFundPay = FundPay(funds);
  quote.zfje = format(RoundHalfEven(ToNumber(quote.zje) - gdblFundPay, 2));
  quote.ybzf = format(gdblFundPay);
  quote.bz = u"医保报销";
  quote.ybzhzf = format(funds.个人帐户);
  quote.ybcc = summary;
  quote.funds = FundTags(funds, format);
}

Value AdvanceBalance(His& his, TextView patid) {
  return OpenSQLRecord(his,
                       u" select nvl(c.预交余额,0) as 余额  from 病人信息 a,病人余额 c"
                       u" where a.病人id=c.病人id(+) and c.性质(+)=1 and c.类型(+)=1 and a.病人id=[1]",
                       u"获取病人id", patid)[u"余额"];
}

void CheckPaymentAgainstQuote(His& his, const Payment& payment, const Quote& quote, TextView quoted_czksfbz) {
  if (LeadingNumber(quote.ysje) != LeadingNumber(payment.paymoney)) {
    Refuse(u"结算时三方支付金额【", payment.paymoney, u"】不等于预结算应收金额【", quote.ysje, u"】");
  }
  if (payment.czksfbz != quoted_czksfbz) {
    Refuse(u"结算时使用门诊预交款参数【", payment.czksfbz, u"】不等于预结算时参数【", quoted_czksfbz, u"】");
  }
  if (payment.czksfbz != u"1") return;
  const double balance = AdvanceBalance(his, payment.patid).ToDouble();
  const double share = LeadingNumber(quote.zhzf);
  // A quote that takes nothing from the advance payment needs nothing of it, also of a patient in debt.
  if (share > 0 && balance < share) {
    Refuse(u"结算时剩余门诊预交款【", FormatNumText(balance), u"】不满足预结算时金额【", FormatNumText(share),
           u"】");
  }
}

void CheckAmountsAreNumbers(const Payment& payment) {
  if (!ParseNumber(payment.zje)) throw NotANumber(payment.zje);
  if (!payment.paymoney.empty() && !ParseNumber(payment.paymoney)) throw NotANumber(payment.paymoney);
}

void CheckSettledAsQuoted(Gateway& gateway, const Payment& payment, const Quote& quote,
                          const FundSplit& settled) {
  // A bill's quote shows its amounts in cents, rounded half away from zero; a registration's shows them as
  // they are, and rounding both sides alike changes nothing for equal amounts.
  const auto same = [](double settled_amount, TextView quoted) {
    return std::abs(RoundHalfAwayFromZero(settled_amount, 2) -
                    RoundHalfAwayFromZero(LeadingNumber(quoted), 2)) <= kAmountTolerance;
  };
  const double insurance = FundPay(settled);
  if (same(insurance, quote.ybzf) && same(settled.个人帐户, quote.ybzhzf)) return;
  gateway.logs.ErrLog(
      u"医保结算", u"2207", IntegerText(kBusinessError),
      Concat(u"结算金额与预结算不一致：病人ID=", payment.patid, u" 预结算医保支付【", quote.ybzf,
             u"】个人帐户【", quote.ybzhzf, u"】，结算医保支付【", FormatNumText(insurance), u"】个人帐户【",
             FormatNumText(settled.个人帐户), u"】"));
  RefuseFailedSettlement();
}

void CheckSelfPayAddsUp(const Payment& payment, const Quote& quote, double tolerance) {
  const double paid = LeadingNumber(quote.zhzf) + LeadingNumber(payment.paymoney);
  if (std::abs(LeadingNumber(payment.zje) - paid) > tolerance) {
    Refuse(u"传入总金额【", payment.zje, u"】与支付金额【", FormatNumText(paid), u"】不一致");
  }
}

void RefusePaymentType(const Payment& payment) { Refuse(u"无效的支付方式【", payment.paytype, u"】！"); }
void RefuseUninitialisedCardType() { Refuse(u"医疗卡类别未初始化结算方式！"); }

// The cores have shown their reason in a message box, so the brackets stay empty. Bills get the same words.
void RefuseFailedPreSettlement() { Refuse(u"医保挂号预结算失败【】！"); }
void RefuseFailedSettlement() { Refuse(u"医保缴费结算失败【】！"); }

Text SettlementTime(His& his) { return GetServerDate(his).Format(u"yyyyMMdd HH:mm:ss"); }

void PendingSettlement::Open(const Gateway& gateway, TextView patid) {
  open_ = true;
  patid_ = patid;
  mdtrt_id_ = gateway.gtypVisitRecord.mdtrt_id;
}

bool PendingSettlement::Allows(const Gateway& gateway, const Payment& payment, const Quote& quote) const {
  if (!open_ || payment.patid != patid_) return false;
  const 就诊登记记录& visit = gateway.gtypVisitRecord;
  return !payment.IsInsured(quote) || (visit.awaits_settlement && visit.mdtrt_id == mdtrt_id_);
}

void PendingSettlement::Settle(Gateway& gateway, Correction& correction, const std::function<void()>& write) {
  try {
    BeginHandlerTransaction(gateway);
    write();
    Commit(gateway, correction);
    Close();
  } catch (...) {
    correction.Abandon(Correction::Writes::kLibrarys);
    if (correction.sent()) Close();
    throw;
  }
}

}  // namespace brellin
