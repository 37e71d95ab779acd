// The funds that pay for a visit, and the ways in which they are read and listed.
#pragma once

#include <array>
#include <functional>

#include "foundation/decimal.h"
#include "foundation/json.h"
#include "foundation/text.h"
#include "gateway/kiosk_answer.h"
#include "gateway/visit_state.h"

namespace brellin {

struct Fund {
  TextView name;
  TextView setlinfo_member;
  TextView kiosk_tag;
  double FundSplit::*amount;
};

// In the order of every summary and every kiosk answer.
inline constexpr auto kFunds = std::to_array<Fund>({
    {u"统筹支付", u"hifp_pay", u"tcjj", &FundSplit::统筹支付},
    {u"公补基金", u"cvlserv_pay", u"gbjj", &FundSplit::公补基金},
    {u"企业补助", u"hifes_pay", u"qybz", &FundSplit::企业补助},
    {u"居民大病", u"hifmi_pay", u"jmdb", &FundSplit::居民大病},
    {u"职工大病", u"hifob_pay", u"zgdb", &FundSplit::职工大病},
    {u"医疗救助", u"maf_pay", u"yljz", &FundSplit::医疗救助},
    {u"其他基金", u"oth_pay", u"qtjj", &FundSplit::其他基金},
    {u"个人帐户", u"acct_pay", u"grzh", &FundSplit::个人帐户},
    {u"医院负担", u"hosp_part_amt", u"yyfd", &FundSplit::医院负担},
});

// An amount of a 2206 or 2207 answer; 0 when it is missing or no number.
Currency AmountAt(const Json& setlinfo, TextView member);
FundSplit ReadFundSplit(const Json& setlinfo);

// What the insurance pays: every fund but the hospital's own share.
double FundPay(const FundSplit& funds);

// One item for each fund that pays something, or `when_none`.
Text ListFunds(const FundSplit& funds, TextView separator, TextView when_none,
               const std::function<Text(const Fund&, double amount)>& item);

// The tags that close every kiosk answer about money: the account balance, then the funds.
AnswerTags FundTags(const FundSplit& funds, Text (*format)(double));
AnswerTags SelfPayFundTags(TextView ybzhye);

}  // namespace brellin
