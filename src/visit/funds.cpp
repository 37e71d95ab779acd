/*
 * Walks one table of funds to turn a settlement answer into a fund split, and the split into a
 * list or kiosk tags. A fund added to the table is read, listed and tagged without a change here,
 * but the insurance's total in FundPay names its funds one by one and has to be extended by hand.
 */
#include "visit/funds.h"

#include "foundation/number_text.h"

namespace brellin {

Currency AmountAt(const Json& setlinfo, TextView member) {
  return Currency::FromDouble(LeadingNumber(setlinfo.TextAt(member)));
}

FundSplit ReadFundSplit(const Json& setlinfo) {
  FundSplit funds;
  for (const Fund& fund : kFunds) funds.*fund.amount = AmountAt(setlinfo, fund.setlinfo_member).ToDouble();
  funds.余额 = AmountAt(setlinfo, u"balc").ToDouble();
  return funds;
}

double FundPay(const FundSplit& funds) {
  return funds.个人帐户 + funds.统筹支付 + funds.公补基金 + funds.居民大病 + funds.其他基金 + funds.企业补助 +
         funds.职工大病 + funds.医疗救助;
}

Text ListFunds(const FundSplit& funds, TextView separator, TextView when_none,
               const std::function<Text(const Fund&, double amount)>& item) {
  Text list;
  for (const Fund& fund : kFunds) {
    // Only an exact 0 is left out; a negative amount is listed.
    if (funds.*fund.amount == 0) continue;
    if (!list.empty()) list += separator;
    list += item(fund, funds.*fund.amount);
  }
  return list.empty() ? Text(when_none) : list;
}

AnswerTags FundTags(const FundSplit& funds, Text (*format)(double)) {
  AnswerTags tags = {{u"ybzhye", format(funds.余额)}};
  for (const Fund& fund : kFunds) tags.emplace_back(fund.kiosk_tag, format(funds.*fund.amount));
  return tags;
}

AnswerTags SelfPayFundTags(TextView ybzhye) {
  AnswerTags tags = {{u"ybzhye", Text(ybzhye)}};
  for (const Fund& fund : kFunds) tags.emplace_back(fund.kiosk_tag, u"");
  return tags;
}

}  // namespace brellin
