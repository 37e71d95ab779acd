// The messages that move money.
#include <algorithm>

#include "platform/message.h"

namespace brellin::standin {
namespace {

// The references lead to the records themselves, so even a const Claim lets PreSettle and Settle
// change the visit and the balance. Only `shares` is the claim's own.
struct Claim {
  Visit& visit;
  Person& person;
  Insurance& insurance;
  Shares shares;
};

// Any type but these two gets nothing from the pooled fund: with "340" the whole amount is left to
// the account and cash.
Cents PooledPercent(const Insurance& insurance) {
  return insurance.insutype == "310" ? 50 : insurance.insutype == "390" ? 40 : 0;
}

// Cash is what remains, so the parts add up to the total whatever the divisions drop. With 10001
// cents, type "310" and a balance of 50000, the fund pays 5000, the account 5001 / 2 = 2500 and
// cash 2501.
Shares Split(Cents total, const Insurance& insurance, bool use_account) {
  // A negative total draws on neither fund nor account: -500 gives a cash share of -500.
  const Cents covered = std::max<Cents>(total, 0);
  const Cents pooled = covered * PooledPercent(insurance) / 100;
  const Cents account = use_account ? std::min((covered - pooled) / 2, insurance.balance) : 0;
  return {.total = total, .pooled_fund = pooled, .account = account, .cash = total - pooled - account};
}

// What 2206 and 2207 have in common. An empty 2204 names no visit, so a total of 0 needs no upload.
Claim CheckClaim(const Message& message, const Members& data) {
  // Everything in this function is a check or a calculation, and a refusal leaves the state as it
  // was.
  Visit& visit = OpenVisit(message, data);
  Person& person = PersonByCredential(message, data);
  // OpenVisit has compared the message's `psn_no` with the visit. This ties the credential to the
  // same person.
  Require(person.psn_no == visit.psn_no, "就诊凭证与参保人不符");
  data.RequireEqual("insutype", visit.insutype);
  data.RequireFilled({"med_type", "psn_setlway", "chrg_bchno"});
  data.Object("exp_content").Number("acct_payamt");

  Cents total = 0;
  for (const auto& [feedetl_sn, amount] : visit.details) total += amount;
  // Both sides are whole cents, so the comparison is exact.
  Require(data.Amount("medfee_sumamt") == total, "医疗费总额与已上传的费用明细合计不一致");

  // Looked up anew for each claim, so a visit whose insurance is no longer in force is refused.
  Insurance& insurance = InsuranceInForce(person, visit.insutype);
  return {visit, person, insurance, Split(total, insurance, data.Filled("acct_used_flag") == "1")};
}

// A share of 0 gets no row, so the list may be empty. For type "310" the rows are "310100" and
// "310200". Cash gets no row, as no fund pays it.
Output FundDetails(const Claim& claim) {
  Output funds = Output::array();
  const auto add = [&](const std::string& type, const char* name, Cents amount) {
    if (amount == 0) return;
    funds.push_back({{"fund_pay_type", type},
                     {"inscp_scp_amt", Yuan(claim.shares.total)},
                     {"crt_payb_lmt_amt", 99999},
                     {"fund_payamt", Yuan(amount)},
                     {"fund_pay_type_name", name},
                     {"setl_proc_info", ""}});
  };
  add(claim.visit.insutype + "100", "基本医疗保险统筹基金", claim.shares.pooled_fund);
  add(claim.visit.insutype + "200", "基本医疗保险个人账户基金", claim.shares.account);
  return funds;
}

// `setl_id` is null for a pre-settlement. `balc` is read from the insurance at the time of the
// call, so the caller decides whether it already lacks the account share. `fund_pay_sumamt` and
// `psn_part_amt` add up to `medfee_sumamt`, since the account counts as the person's part.
Output SettlementOutput(const Message& message, const Members& data, const Claim& claim, Output setl_id) {
  const Shares& shares = claim.shares;
  Output info = {{"mdtrt_id", claim.visit.mdtrt_id}, {"setl_id", std::move(setl_id)}};
  info.update(BaseInfo(claim.person, message.now));
  info.update({{"insutype", claim.insurance.insutype},
               {"psn_type", claim.insurance.psn_type},
               {"cvlserv_flag", claim.insurance.cvlserv_flag},
               {"setl_time", TimeText(message.now)},
               {"mdtrt_cert_type", data.Filled("mdtrt_cert_type")},
               {"med_type", data.Filled("med_type")},
               {"medfee_sumamt", Yuan(shares.total)},
               {"fulamt_ownpay_amt", 0},
               {"overlmt_selfpay", 0},
               {"preselfpay_amt", 0},
               {"inscp_scp_amt", Yuan(shares.total)},
               {"act_pay_dedc", 0},
               {"hifp_pay", Yuan(shares.pooled_fund)},
               {"pool_prop_selfpay", static_cast<double>(PooledPercent(claim.insurance)) / 100},
               {"cvlserv_pay", 0},
               {"hifes_pay", 0},
               {"hifmi_pay", 0},
               {"hifob_pay", 0},
               {"maf_pay", 0},
               {"oth_pay", 0},
               {"fund_pay_sumamt", Yuan(shares.pooled_fund)},
               {"psn_part_amt", Yuan(shares.account + shares.cash)},
               {"acct_pay", Yuan(shares.account)},
               {"psn_cash_pay", Yuan(shares.cash)},
               {"hosp_part_amt", 0},
               {"balc", Yuan(claim.insurance.balance)},
               {"acct_mulaid_pay", 0},
               {"medins_setl_id", message.header.Filled("msgid")},
               {"clr_optins", claim.insurance.insuplc_admdvs},
               {"clr_way", "1"},
               {"clr_type", "11"}});
  return {{"setlinfo", std::move(info)}, {"setldetail", FundDetails(claim)}};
}

}  // namespace

// Changes nothing but the stage, so it can be repeated, and `balc` shows the balance before any
// payment.
Output PreSettle(const Message& message) {
  const Members data = message.input.Object("data");
  const Claim claim = CheckClaim(message, data);

  claim.visit.stage = Visit::Stage::kPreSettled;
  return SettlementOutput(message, data, claim, nullptr);
}

Output Settle(const Message& message) {
  const Members data = message.input.Object("data");
  const Claim claim = CheckClaim(message, data);
  const std::string& psn_no = claim.person.psn_no;
  const std::string& invono = data.Filled("invono");
  const std::string& credential_type = data.Filled("mdtrt_cert_type");
  // An upload after the pre-settlement sets the stage to kUploaded, so the changed total has to be
  // pre-settled again.
  Require(claim.visit.stage == Visit::Stage::kPreSettled, "该就诊尚未预结算");
  // Type "02" needs no verification beforehand. The other types need one that no settlement has
  // used.
  Require(credential_type == "02" || message.state.verified.contains(psn_no), "结算前未进行身份核验");
  if (credential_type == "03") data.Object("exp_content").RequireEqual("cardtoken", claim.person.cardtoken);

  // From here on the state changes, so every check has to stand above.
  const std::string setl_id = NextId(message.state, "S");
  message.state.settlements.push_back(
      {message.header.Filled("msgid"), setl_id, claim.visit.mdtrt_id, psn_no, invono, claim.shares});
  // One verification serves one settlement. It is used up even when the credential was of type
  // "02".
  message.state.verified.erase(psn_no);
  claim.visit.stage = Visit::Stage::kSettled;
  // Must come before SettlementOutput, which reports the balance that is left.
  claim.insurance.balance -= claim.shares.account;
  return SettlementOutput(message, data, claim, setl_id);
}

// Undoes the person's settlement with the given msgid. The record stays in the list, marked as
// corrected.
Output Correct(const Message& message) {
  const Members data = message.input.Object("data");
  data.RequireEqual("oinfno", "2207");
  Person& person = PersonByNumber(message, data);
  const std::string& msgid = data.Filled("omsgid");

  // A msgid is only as unique as its sender's clock and four random digits.
  std::vector<Settlement>& settlements = message.state.settlements;
  // Searches from the newest, so of several matches the latest counts. If that one is already
  // corrected the message is refused, and no older match is tried.
  const auto settlement = std::find_if(settlements.rbegin(), settlements.rend(), [&](const Settlement& s) {
    return s.msgid == msgid && s.psn_no == person.psn_no;
  });
  Require(settlement != settlements.rend(), "未查询到可冲正的原交易");
  Require(!settlement->corrected, "原交易已冲正");
  Visit& visit = message.state.visits.at(settlement->mdtrt_id);
  // Can still refuse, so it comes before the three changes below. Otherwise a settlement could be
  // marked as corrected without its money going back.
  Insurance& insurance = InsuranceInForce(person, visit.insutype);

  settlement->corrected = true;
  // The visit can be settled again without another pre-settlement, though a credential other than
  // "02" needs a new verification.
  visit.stage = Visit::Stage::kPreSettled;
  insurance.balance += settlement->shares.account;
  return Output::object();
}

}  // namespace brellin::standin
