#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "platform/insurance_platform.h"

namespace brellin::standin {
namespace {

using nlohmann::json;
using testing::HasSubstr;

constexpr const char* kTime = "2025-03-24 09:05:07";
constexpr const char* kMsgId = "H53000000001202503240905070001";

// A client that has signed in, and sends one person's messages as they should be.
class PlatformTest : public testing::Test {
 protected:
  PlatformTest() {
    platform.Init(SampleCredentials());
    sign_no = Accepted("9001")["signinoutb"]["sign_no"];
  }

  json Detail(const char* feedetl_sn, const char* amount, json cnt, const char* pric) {
    return {{"feedetl_sn", feedetl_sn},
            {"mdtrt_id", mdtrt_id},
            {"psn_no", platform.person(who).psn_no},
            {"chrg_bchno", "V1"},
            {"fee_ocur_time", kTime},
            {"med_list_codg", "YB1"},
            {"medins_list_codg", "1"},
            {"bilg_dept_codg", "A03"},
            {"bilg_dept_name", "内科"},
            {"bilg_dr_codg", "D1"},
            {"bilg_dr_name", "医生"},
            {"det_item_fee_sumamt", amount},
            {"cnt", cnt},
            {"pric", pric}};
  }

  // The platform ignores members that it does not need, so one body serves most messages.
  json Input() {
    const Person& person = platform.person(who);
    const json data = {{"psn_no", person.psn_no},
                       {"psn_name", person.psn_name},
                       {"certno", person.certno},
                       {"psn_cert_type", "01"},
                       {"mdtrt_cert_type", "03"},
                       {"mdtrt_cert_no", person.cardno},
                       {"card_sn", person.card_sn},
                       {"cardtype", "0"},
                       {"cardtoken", person.cardtoken},
                       {"infno", "2207"},
                       {"insutype", person.insurances[0].insutype},
                       {"begntime", kTime},
                       {"ipt_otp_no", "V1"},
                       {"atddr_no", "D1"},
                       {"dr_name", "医生"},
                       {"dept_code", "A03"},
                       {"dept_name", "内科"},
                       {"caty", "A03"},
                       {"mdtrt_id", mdtrt_id},
                       {"chrg_bchno", "0000"},
                       {"med_type", "11"},
                       {"medfee_sumamt", "100.03"},
                       {"psn_setlway", "01"},
                       {"acct_used_flag", "1"},
                       {"invono", "1"},
                       {"omsgid", kMsgId},
                       {"oinfno", "2207"},
                       {"exp_content", {{"acct_payamt", "0"}, {"cardtoken", person.cardtoken}}}};
    return {
        {"data", data},
        {"mdtrtinfo", data},
        {"diseinfo", json::array()},
        {"signIn", {{"opter_no", "KIOSK"}, {"mac", ""}, {"ip", ""}}},
        {"signOut", {{"opter_no", "KIOSK"}, {"sign_no", sign_no}}},
        {"feedetail", {Detail("1", "100.04", "3.0000", "33.346667"), Detail("2", "-0.01", -1, "0.010000")}}};
  }

  json Request(const std::string& infno) {
    return {{"infno", infno},
            {"msgid", kMsgId},
            {"mdtrtarea_admvs", "530100"},
            {"insuplc_admdvs", "530102"},
            {"recer_sys_code", "HIS"},
            {"dev_no", ""},
            {"dev_safe_info", ""},
            {"cainfo", ""},
            {"signtype", "SM3"},
            {"infver", "V1.0"},
            {"opter_type", "1"},
            {"opter", "KIOSK"},
            {"opter_name", "自助机"},
            {"inf_time", kTime},
            {"fixmedins_code", "H53000000001"},
            {"fixmedins_name", "示例市第一医院"},
            {"sign_no", sign_no},
            {"input", Input()}};
  }

  PlatformReply Send(const json& request) { return platform.Handle(SampleCredentials(), request.dump()); }

  json Accepted(const std::string& infno) {
    json answer = json::parse(Send(Request(infno)).answer);
    EXPECT_EQ(answer["infcode"], 0) << infno << ": " << answer["err_msg"];
    if (infno == "2201") mdtrt_id = answer["output"]["data"]["mdtrt_id"];
    return answer["output"];
  }

  void Accept(const std::vector<std::string>& infnos) {
    for (const std::string& infno : infnos) Accepted(infno);
  }

  InsurancePlatform platform{[] { return ToDateTime(u"2025-03-24 09:05:07"); }};
  std::string who = "employee";
  std::string sign_no;
  std::string mdtrt_id = "unknown";
};

TEST_F(PlatformTest, SplitsASettlementAndCorrectsIt) {
  struct Case {
    const char* who;
    double pooled, account, cash;
    Cents balance_before, balance_after;
  };
  for (const Case& c :
       {Case{"employee", 50.01, 25.01, 25.01, 500'00, 474'99}, Case{"resident", 40.01, 0, 60.02, 0, 0},
        Case{"newcomer", 50.01, 25.01, 25.01, 30'00, 4'99}, Case{"newcomer", 50.01, 4.99, 45.03, 4'99, 0}}) {
    SCOPED_TRACE(who = c.who);
    Accept({"2201", "2203", "2204", "2206", "1192"});
    EXPECT_EQ(platform.Balance(who), c.balance_before);
    const json info = Accepted("2207")["setlinfo"];
    EXPECT_EQ(info["hifp_pay"], c.pooled);
    EXPECT_EQ(info["acct_pay"], c.account);
    EXPECT_EQ(info["psn_cash_pay"], c.cash);
    EXPECT_EQ(info["balc"], c.balance_after / 100.0);
    EXPECT_EQ(platform.Balance(who), c.balance_after);
  }

  // All four have one msgid: the correction takes the person's latest.
  Accept({"2601", "2205", "2202"});
  EXPECT_EQ(platform.Balance("newcomer"), 4'99);
  EXPECT_TRUE(platform.settlements().back().corrected);
  EXPECT_EQ(platform.StandingSettlements().size(), 3u);
}

TEST_F(PlatformTest, RefusesWhatIsWrongAndChangesNothing) {
  struct Case {
    std::vector<std::string> before;
    const char* infno;
    const char* reason;
    const char* member = nullptr;
    const char* value = nullptr;
  };
  const std::vector<std::string> ready = {"2201", "2204", "2206", "1192"};
  const std::vector<std::string> settled = {"2201", "2204", "2206", "1192", "2207"};
  const Case cases[] = {
      {{}, "1234", "不支持"},
      {{"9002"}, "1191", "未签到"},
      {{}, "1191", "报文ID", "/msgid", "1"},
      {{}, "2201", "insuplc_admdvs", "/insuplc_admdvs", ""},
      {{}, "1101", "凭证无效", "/input/data/mdtrt_cert_no", "K0"},
      {{}, "1192", "cardtoken", "/input/data/cardtoken", "***"},
      {{}, "2201", "psn_no", "/input/data/psn_no", "53000002"},
      {{}, "2201", "险种", "/input/data/insutype", "390"},
      {{}, "2204", "未查询到就诊"},
      {{"2201", "2205", "2202"}, "2204", "已撤销"},
      {{"2201"}, "2204", "数量乘以单价", "/input/feedetail/1/pric", "0.02"},
      {{"2201"}, "2204", "cnt", "/input/feedetail/1/cnt", "-1e0"},
      {{"2201"}, "2204", "重复", "/input/feedetail/1/feedetl_sn", "1"},
      {{"2201", "2204"}, "2204", "重复"},
      {{"2201", "2204"}, "2203", "已上传"},
      {{"2201", "2204"}, "2202", "未撤销的费用明细"},
      {{"2201", "2204", "2205"}, "2206", "不一致"},
      {ready, "2207", "不一致", "/input/data/medfee_sumamt", "100.04"},
      {ready, "2207", "cardtoken", "/input/data/exp_content/cardtoken", ""},
      {ready, "2207", "不符", "/input/data/mdtrt_cert_no", "K53000002"},
      {{"2201", "2204", "1192"}, "2207", "尚未预结算"},
      {{"2201", "2204", "2206"}, "2207", "身份核验"},
      {settled, "2207", "已结算"},
      {settled, "2205", "已结算"},
      {ready, "2601", "未查询到可冲正"},
      {{"2201", "2204", "2206", "1192", "2207", "2601"}, "2601", "已冲正"},
  };
  const std::string signed_in = platform.Save();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.infno) + " " + c.reason);
    platform.Load(signed_in);
    Accept(c.before);
    json request = Request(c.infno);
    if (c.member) request.at(json::json_pointer(c.member)) = c.value;

    const std::string before = platform.Save();
    const json answer = json::parse(Send(request).answer);
    EXPECT_EQ(answer["infcode"], -1);
    EXPECT_THAT(answer["err_msg"].dump(), HasSubstr(c.reason));
    EXPECT_EQ(platform.Save(), before);
  }
}

TEST_F(PlatformTest, NeedsInitTheRightCredentialsAndJson) {
  const PlatformCredentials wrong = {"H53000000001", "SAMPLE-PROVIDER", "guessed"};
  EXPECT_NE(platform.Init(wrong).result, 0);
  EXPECT_NE(platform.Handle(wrong, Request("1191").dump()).result, 0);
  EXPECT_NE(InsurancePlatform().Handle(SampleCredentials(), Request("9001").dump()).result, 0);
  EXPECT_THAT(platform.Handle(SampleCredentials(), "{\"infno\":").answer, HasSubstr("\"infcode\":-1"));
}

TEST_F(PlatformTest, AFaultDecidesWhetherTheWorkIsDoneAndWhatComesBack) {
  struct Case {
    Failure failure;
    size_t settles;
    const char* answer;  // A pattern.
    std::string message{};
    std::string member{};
    std::string value{};
  };
  for (const Case& c :
       {Case{Failure::kRefusal, 0, R"(\{"infcode":-1,.*\})"}, Case{Failure::kLostRequest, 0, ""},
        Case{Failure::kLostAnswer, 1, ""}, Case{Failure::kGarbage, 1, "<html>.*"},
        Case{Failure::kCutShort, 1, R"(\{"infcode":0,.*"setlinfo":\{[^}]*)"},
        Case{Failure::kEdited, 1, R"(\{"infcode":0,.*"setlinfo":\{[^}]*"acct_pay":1e99,"psn_cash_pay":.*\})",
             "", "acct_pay", "1e99"},
        Case{Failure::kAltered, 1, R"(\{"infcode":0,"err_msg":"altered","respond_time":"[0-9]+"\})",
             R"({"err_msg": "altered", "output": null})"},
        Case{Failure::kScripted, 0, R"(\{"infcode":-1,\} x)", R"({"infcode":-1,} x)"}}) {
    SCOPED_TRACE(static_cast<int>(c.failure));
    platform.faults().Add({.failure = c.failure,
                           .matching = "2207",
                           .message = c.message,
                           .member = c.member,
                           .value = c.value});
    Accept({"2201", "2204", "2206", "1192"});
    const size_t before = platform.settlements().size();
    const PlatformReply reply = Send(Request("2207"));
    EXPECT_EQ(platform.settlements().size() - before, c.settles);
    EXPECT_THAT(reply.answer, testing::MatchesRegex(c.answer));
    EXPECT_EQ(reply.result != 0 && !reply.error.empty(), reply.answer.empty());
  }
}

TEST_F(PlatformTest, GoesOnFromASavedState) {
  platform.StandAtReader(who = "newcomer");
  Accept({"2201", "2204", "2206", "1192", "2207", "2201", "2204", "2206", "1192"});
  const std::string saved = platform.Save();

  platform = InsurancePlatform();
  platform.Load(saved);
  platform.Init(SampleCredentials());
  EXPECT_EQ(Accepted("1191")["cardinfo"]["psn_name"], "钱新来");
  EXPECT_EQ(Accepted("2207")["setlinfo"]["acct_pay"], 4.99);
  ASSERT_EQ(platform.settlements().size(), 2u);
  EXPECT_NE(platform.settlements()[0].setl_id, platform.settlements()[1].setl_id);
}

}  // namespace
}  // namespace brellin::standin
