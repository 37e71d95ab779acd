/*
 * Builds the texts of a kiosk's quote and remembers which pre-settlement may still be settled. An
 * insured quote starts from the total and takes the rest from the fund split that the
 * pre-settlement left in the gateway. Opening a pending settlement copies the patient and the
 * visit's number, and a later payment is held against those copies.
 */
#include "visit/kiosk_payment.h"

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "gateway/sign_in.h"
#include "visit/call_context.h"
#include "visit/funds.h"

namespace brellin {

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
  // With a zje of 100, 统筹支付 60 and 个人帐户 15, gdblFundPay is 75 and 25 remains to be formatted.
  // `zhzf` and `ysje` are not set here.
  quote.zfje = format(RoundHalfEven(ToNumber(quote.zje) - gdblFundPay, 2));
  quote.ybzf = format(gdblFundPay);
  quote.bz = u"医保报销";
  quote.ybzhzf = format(funds.个人帐户);
  quote.ybcc = summary;
  quote.funds = FundTags(funds, format);
}

Value AdvanceBalance(His& his, TextView patid) {
  // The outer joins on 性质 and 类型 too keep the patient's row when no balance row matches; plain
  // conditions would drop it.
  return OpenSQLRecord(his,
                       u" select nvl(c.预交余额,0) as 余额  from 病人信息 a,病人余额 c"
                       u" where a.病人id=c.病人id(+) and c.性质(+)=1 and c.类型(+)=1 and a.病人id=[1]",
                       u"获取病人id", patid)[u"余额"];
}

std::optional<Settled> SettleWithPlatform(Gateway& gateway, TextView patid,
                                          const std::function<std::optional<Settled>()>& core) {
  if (!InitInsureSignIn(gateway, kInsuranceType)) return std::nullopt;
  LoadCallContext(gateway, patid);
  return core();
}

void RefusePaymentType(const Payment& payment) { Refuse(u"无效的支付方式【", payment.paytype, u"】！"); }
void RefuseUninitialisedCardType() { Refuse(u"医疗卡类别未初始化结算方式！"); }

// The cores have reported their reason in a message box, so the brackets stay empty. Bills get the same
// words.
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
  // A self-paid settlement passes on the patient alone. A rollback clears awaits_settlement, so an
  // insured one is refused after it.
  return !payment.IsInsured(quote) || (visit.awaits_settlement && visit.mdtrt_id == mdtrt_id_);
}

}  // namespace brellin
