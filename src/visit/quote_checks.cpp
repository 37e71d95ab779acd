#include "visit/quote_checks.h"

#include "foundation/number_text.h"
#include "visit/amounts.h"
#include "visit/funds.h"

namespace brellin {

void CheckPaymentAgainstQuote(His& his, const Payment& payment, const Quote& quote, TextView quoted_czksfbz) {
  // Exact: the kiosk collects the quoted amount, not one near it.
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
    return AmountsAgree(RoundHalfAwayFromZero(settled_amount, 2),
                        RoundHalfAwayFromZero(LeadingNumber(quoted), 2));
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

void CheckSelfPayAddsUp(const Payment& payment, const Quote& quote, SelfPaySum sum) {
  const double total = LeadingNumber(payment.zje);
  const double paid = LeadingNumber(quote.zhzf) + LeadingNumber(payment.paymoney);
  const bool adds_up = sum == SelfPaySum::kExact ? total == paid : AmountsAgree(total, paid);
  if (!adds_up) Refuse(u"传入总金额【", payment.zje, u"】与支付金额【", FormatNumText(paid), u"】不一致");
}

}  // namespace brellin
