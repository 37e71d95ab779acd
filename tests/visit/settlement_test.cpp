// The messages and records of a settlement, and its correction. Bills stand in for registrations too.
#include <algorithm>
#include <functional>

#include "support/bill_scene.h"
#include "visit/funds.h"

namespace brellin::test {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Property;

// Pay returns this when the failure lies in the settlement itself. When the HIS's later write-back
// of the bills fails, Pay returns the database's own message instead.
const std::string kFailed = "医保缴费结算失败【】！";
const std::string kNotPreSettled = "未找到预结算信息，传入收据号【800001】!";
const std::string kNow = "2025-03-24 09:05:07";
const Box kCorrected = {"冲正成功。", 4096};

// The default bills are quoted, with these members in the setlinfo of 2206, and the journals start after
// that.
struct QuotedScene : BillScene {
  // BillScene is complete before this initializer runs, so Quote can already use its hospital and
  // kiosk. The journals are cleared last, so that MessagesSent and CallsOf start with the payment
  // and hold nothing of the quote.
  explicit QuotedScene(std::string_view quoted_setlinfo = "") : quote(Quote(quoted_setlinfo)) {
    hospital.ClearJournals();
  }

  Answer Quote(std::string_view setlinfo) {
    if (!setlinfo.empty()) EditSetlinfo("2206", setlinfo);
    Answer quoted = kiosk.QuoteBills();
    // The empty edit takes the place of the one for 2206. Without it, a later quote in the same
    // test would still get the edited members.
    hospital.EditAnswers("2206", [](Json&) {});
    return quoted;
  }

  // Pays by the quote taken at construction, on the second call as well. Once a correction has
  // used that quote up, a repeated Pay ends in kNotPreSettled, and a test that wants to go on must
  // call QuoteAndPay.
  Answer Pay() { return kiosk.PayBills(quote); }
  // Needs a 2207 to have been sent. A later Pay that stops before 2207 leaves this id as it was.
  std::string msgid() const { return hospital.LastRequest("2207")["msgid"]; }
  // Reads the platform's side, not what the kiosk received, so it also works after a lost answer.
  // The list must not be empty: call it only when the platform has made a settlement.
  std::string setl_id() const { return hospital.platform.settlements().back().setl_id; }

  // The entry the staff find in the error log when a settlement could not be corrected. The
  // settlement id is passed in because the kiosk may not know it: after a lost answer the entry
  // ends in an empty setl_id.
  std::string ReconciliationEntry(const std::string& known_setl_id) const {
    return "msgid=" + msgid() + " psn_no=53000001 mdtrt_id=" + visit_id() + " setl_id=" + known_setl_id +
           "\r\n";
  }

  const Answer quote;
};

TEST(Settlement, IdentityIsCheckedAgainAndThenTheVisitIsSettled) {
  QuotedScene scene;
  // The token changes after the quote, and the card is read again. So the test shows that both
  // messages carry the token of the latest reading and not the one the quote was made with.
  scene.hospital.platform.person("employee").cardtoken = "RENEWED-TOKEN";
  Kiosk(scene.hospital).ReadCard();
  scene.hospital.ClearJournals();
  ASSERT_TRUE(scene.Pay().ok());

  EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"1192", "2207"}));
  scene.ExpectJson(scene.Input("1192"), R"({"data": {
    "infno": "2207", "mdtrt_cert_type": "03", "mdtrt_cert_no": "K53000001", "cardtype": "0",
    "psn_cert_type": "01", "psn_name": "张示例", "certno": "530000198005170011", "cardtoken": "RENEWED-TOKEN"}})");
  // The second half of chrg_bchno is kNow without its punctuation, so this text depends on the
  // scene's clock. acct_payamt is the full 126.5, not the 31.62 that the account pays in the end.
  scene.ExpectJson(scene.Input("2207"), R"({"data": {
    "psn_no": "53000001", "mdtrt_cert_type": "03", "mdtrt_cert_no": "K53000001", "med_type": "11",
    "medfee_sumamt": "126.5", "psn_setlway": "01", "mdtrt_id": "$visit", "chrg_bchno": "1001_20250324090507",
    "insutype": "310", "acct_used_flag": "1", "invono": "800001", "fulamt_ownpay_amt": "0",
    "overlmt_selfpay": "0", "preselfpay_amt": "0", "inscp_scp_amt": "126.5",
    "exp_content": {"cardtoken": "RENEWED-TOKEN", "acct_payamt": "126.5", "elec_bill_code": "",
                    "elec_billno_code": "", "elec_bill_chkcode": ""}}})");
}

TEST(Settlement, VoucherIsCheckedWithoutCardDataAndAnIdentityCardNotAtAll) {
  const auto pay_with = [](QuotedScene& scene, const std::string& type, const std::string& number) {
    // Changes the stored identification directly in the HIS's table, so that the payment finds
    // another kind of voucher although the quote was made with the card.
    scene.hospital.his.RunScript("UPDATE 自助机智慧医保数据 SET 凭证类型 = '" + type + "', 凭证号码 = '" +
                                 number + "'");
    EXPECT_TRUE(scene.Pay().ok());
  };
  QuotedScene voucher;
  pay_with(voucher, "01-医保电子凭证", voucher.hospital.platform.person("employee").ectoken);
  const Json check = voucher.Input("1192")["data"];
  // The card members are still sent for a voucher, but as empty strings.
  EXPECT_EQ((Texts{check["mdtrt_cert_type"], check["cardtype"], check["cardtoken"]}), (Texts{"01", "", ""}));

  QuotedScene identity_card;
  pay_with(identity_card, "02-居民身份证", "530000198005170011");
  EXPECT_EQ(identity_card.hospital.MessagesSent(), Texts{"2207"});
}

TEST(Settlement, IdentityCheckGetsOneSecondChance) {
  QuotedScene scene;
  // A payment tries the check twice, so three failures cover the first Pay and the first try of
  // the second Pay. The fourth 1192 succeeds and 2207 follows, which gives the four checks in the
  // journal at the end.
  scene.FailMessage({.matching = "1192", .count = 3, .message = "令牌过期"});
  EXPECT_EQ(scene.Pay().message, kFailed);

  const Box refused = {"接口【1192】调用失败！错误信息：令牌过期", 4096, "医保返回"};
  EXPECT_THAT(scene.kiosk.dialogs.boxes,
              ElementsAre(refused, Box{"身份核验失败,需要重新身份识别！", 0, "Brellin"}, refused,
                          Box{"身份再次核验失败！不允许继续操作！", 4096, "Brellin"}));
  scene.ExpectNothingCharged();

  // The same quote is still good: a payment stopped by the identity check has sent no settlement
  // and needs no new quote.
  EXPECT_TRUE(scene.Pay().ok());
  EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"1192", "1192", "1192", "1192", "2207"}));
}

TEST(SettlementRecords, AreWrittenInOrderBetweenTheExceptionRows) {
  QuotedScene scene;
  ASSERT_TRUE(scene.Pay().ok());

  Hospital& hospital = scene.hospital;
  Texts procedures = hospital.ProceduresCalled();
  // If fewer than ten procedures were called, resize fills up with empty strings, and the
  // comparison below fails instead of reading past the end.
  procedures.resize(10);  // The bills' own write-back follows.
  EXPECT_EQ(procedures,
            (Texts{"YN_平台结算异常_Insert", "YN_医保调用日志_INSERT", "YN_医保调用日志_INSERT",
                   "YN_平台结算异常_Insert", "Qv_YN_平台结算信息_Modify", "Qv_YN_平台结算明细_Modify",
                   "Qv_YN_平台结算明细_Modify", "qv_yn_保险结算记录_insert", "qv_就诊登记记录_结束",
                   "YN_平台结算异常_delete"}));

  const std::string msgid = scene.msgid();
  const std::string visit = scene.visit_id();
  const std::string setl_id = scene.setl_id();
  // The first row goes in before 2207 is sent and so has no settlement id and ends in 0. The
  // second follows the answer, with the id and a 1. Both carry the same msgid, by which the delete
  // at the end finds them.
  EXPECT_EQ(hospital.CallsOf("YN_平台结算异常_Insert"),
            (Table{{"450", "2207", msgid, "53000001", visit, "", "自助机", "530102", "0"},
                   {"450", "2207", msgid, "53000001", visit, setl_id, "自助机", "530102", "1"}}));
  EXPECT_EQ(hospital.CallsOf("Qv_YN_平台结算明细_Modify").at(1),
            (Texts{"450", "1001", "0", "800001", "1", "1", visit, setl_id, "310200", "126.5", "99999",
                   "31.62", "基本医疗保险个人账户基金", ""}));
  EXPECT_EQ(hospital.CallsOf("qv_就诊登记记录_结束"),
            (Table{{"450", "1001", "0", "2025-03-24 00:01:00", "800001"}}));
  EXPECT_EQ(hospital.CallsOf("YN_平台结算异常_delete"), (Table{{"450", msgid, "53000001"}}));
  EXPECT_EQ(hospital.Scalar("Select 差异标志 From 保险结算记录"), "0") << "the balance is not compared";
  // The returned text joins name and amount with one bar and the funds with two. Here it names
  // just the pooled fund and the account, the two that pay in the default scene.
  ExpectTracedInOrder(scene.kiosk, {"【12171611：】入参：{", "【12171611：保存结算信息】入参：{",
                                    "【12171611：出参信息】入参：统筹支付|63.25||个人帐户|31.62\r\n"});
}

// The order of this list is the order of the procedure's arguments, after six that identify the
// bill. A member added or moved here shifts the positions that are set by number further down.
TEST(SettlementRecords, SettlementInformationIsTheWholeAnswer) {
  // Each member is answered with its own name, but for the two dates.
  const Texts members = {"mdtrt_id",
                         "setl_id",
                         "psn_no",
                         "psn_name",
                         "psn_cert_type",
                         "certno",
                         "gend",
                         "naty",
                         "brdy",
                         "age",
                         "insutype",
                         "psn_type",
                         "cvlserv_flag",
                         "setl_time",
                         "mdtrt_cert_type",
                         "med_type",
                         "medfee_sumamt",
                         "fulamt_ownpay_amt",
                         "overlmt_selfpay",
                         "preselfpay_amt",
                         "inscp_scp_amt",
                         "act_pay_dedc",
                         "hifp_pay",
                         "pool_prop_selfpay",
                         "cvlserv_pay",
                         "hifes_pay",
                         "hifmi_pay",
                         "hifob_pay",
                         "maf_pay",
                         "oth_pay",
                         "fund_pay_sumamt",
                         "psn_part_amt",
                         "acct_pay",
                         "psn_cash_pay",
                         "hosp_part_amt",
                         "balc",
                         "acct_mulaid_pay",
                         "medins_setl_id",
                         "clr_optins",
                         "clr_way",
                         "clr_type"};
  // The insurance's shares keep their amounts: a settlement that is not the quoted one is not booked.
  const auto is_share = [](const std::string& member) {
    return std::ranges::any_of(kFunds, [&](const Fund& fund) {
      // The hospital's share is in kFunds too, but it may differ from the quote without stopping
      // the booking, so it can be overwritten with its name like the other members.
      return member == ToUtf8(fund.setlinfo_member) && member != "hosp_part_amt";
    });
  };
  QuotedScene scene;
  Json settled;
  scene.hospital.EditAnswers("2207", [&](Json& answer) {
    Json& setlinfo = answer["output"]["setlinfo"];
    for (const std::string& member : members) {
      // The two dates are left out because they are passed on as dates; a member's name in their
      // place could not be compared with the expected values below.
      if (member != "brdy" && member != "setl_time" && !is_share(member)) setlinfo[member] = member;
    }
    // Copied after the edit, so that it holds both the names put in and the shares as the platform
    // sent them.
    settled = setlinfo;
    // Without details the settlement is still booked, and the detail procedure is not called at
    // all.
    answer["output"]["setldetail"].clear();
    // The whole answer becomes one argument of the procedure. The apostrophe, comma, open bracket
    // and 5,000 characters show that it arrives neither cut short nor split.
    answer["warn_msg"] = "it's long, (" + std::string(5'000, 'x');
  });
  ASSERT_TRUE(scene.Pay().ok());

  Texts expected = {"450", "1001", "0", "800001", "1", "1"};
  for (const std::string& member : members) {
    const Json& value = settled[member];
    // A string is taken without its JSON quotes, while dump gives a number as it is written in the
    // answer.
    expected.push_back(value.is_string() ? value.get<std::string>() : value.dump());
  }
  // The last exchange must be the 2207, which holds as long as a successful payment sends nothing
  // after it.
  expected.insert(expected.end(), {scene.hospital.exchanges.back().reply.answer, "530102"});
  // Six leading arguments come first, so brdy, at index 8 of the list, is at 14, and setl_time, at
  // index 13, is at 19. A birth date without a time is passed as midnight.
  expected[14] = "1980-05-17 00:00:00";
  expected[19] = kNow;
  EXPECT_EQ(scene.hospital.CallsOf("Qv_YN_平台结算信息_Modify"), Table{expected});
  EXPECT_THAT(scene.hospital.CallsOf("Qv_YN_平台结算明细_Modify"), IsEmpty());
}

TEST(SettlementRecords, EachAmountHasItsPlace) {
  // The insurance's shares are as quoted; the hospital's share is not, which the HIS marks.
  const std::string shares = R"("acct_pay": 6, "hifes_pay": 7, "maf_pay": 8, "hifob_pay": 9, "oth_pay": 12,
      "hifp_pay": "18.00005", "cvlserv_pay": 19, "hifmi_pay": 21)";
  // The same shares go into the quote and the settlement, because a settlement of another split
  // would be corrected and never reach the record.
  QuotedScene scene("{" + shares + "}");
  scene.EditSetlinfo("2207", R"({"act_pay_dedc": 13, "medfee_sumamt": 14, "fulamt_ownpay_amt": 15,
      "preselfpay_amt": 16, "inscp_scp_amt": 17, "overlmt_selfpay": 20, "hosp_part_amt": 0.5, "med_type": "14", )" +
                                 shares + "}");

  EXPECT_EQ(
      scene.Pay()["bz"],
      "统筹支付|18||公补基金|19||企业补助|7||居民大病|21||职工大病|9||医疗救助|8||其他基金|12||个人帐户|6||医院负担|0.5");
  // In 14#11#310 the 14 is the med_type that the settlement answers, 11 the one that was sent, and
  // 310 the insutype. The hospital's 0.5 appears in the returned text but not among these amounts.
  EXPECT_EQ(scene.hospital.CallsOf("qv_yn_保险结算记录_insert"), (Table{{"1",         "800001",
                                                                         "450",       "1001",
                                                                         "2025",      "6",
                                                                         "7",         "8",
                                                                         "9",         "0",
                                                                         "6",         "12",
                                                                         "13",        "14",
                                                                         "15",        "16",
                                                                         "17",        "18",
                                                                         "19",        "20",
                                                                         "21",        scene.setl_id(),
                                                                         "0",         "0",
                                                                         "",          "1",
                                                                         "KIOSK-01",  "",
                                                                         "14#11#310", scene.visit_id(),
                                                                         "0",         "",
                                                                         "",          kNow}}));
}

TEST(Correction, FollowsEveryFailureOfTheHisAfterTheSettlement) {
  // The flag says where the failure falls. Inside the core, Pay returns kFailed and a box with the
  // error comes before the box of the correction. Outside it, Pay returns the database's text and
  // the correction has the only box.
  const struct {
    const char* statement;
    bool inside_core;
  } cases[] = {
      {"Qv_YN_平台结算信息_Modify", true}, {"YN_平台结算异常_delete", true},  // The visit record is cleared.
      {"药品收发门诊标志", false},         {"qv_门诊收费结算_modify", false}, {"COMMIT", false},
  };
  for (const auto& [statement, inside_core] : cases) {
    SCOPED_TRACE(statement);
    QuotedScene scene;
    // The marks around the text are there to be stripped: Pay must return what stands between
    // them.
    scene.FailStatement({.matching = statement, .message = "[TARVEX]表空间已满[TARVEX]"});
    EXPECT_EQ(scene.Pay().message, inside_core ? kFailed : "表空间已满");

    EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"1192", "2207", "2601"}));
    // The correction names the settlement by the msgid of its 2207 and not by its setl_id, so it
    // can be sent even when no id was ever received.
    scene.ExpectJson(scene.Input("2601"), R"({"data": {"psn_no": "53000001", "omsgid": ")" + scene.msgid() +
                                              R"(", "oinfno": "2207"}})");
    const std::vector<Box>& boxes = scene.kiosk.dialogs.boxes;
    ASSERT_EQ(boxes.size(), inside_core ? 2u : 1u);
    EXPECT_EQ(boxes.front().text.starts_with("错误模块：门诊结算_YNZHYB\r\n错误号："), inside_core);
    EXPECT_EQ(boxes.back(), kCorrected);
    EXPECT_THAT(boxes, Each(Property("OffersOnlyOk", &Box::OffersOnlyOk, true)));
    scene.ExpectNothingCharged();
    // Balances are counted in cents, so this is 500.00: the 31.62 taken from the account has been
    // given back.
    EXPECT_EQ(scene.hospital.platform.Balance("employee"), 500'00);

    // A correction uses the quote up. Paying by it again is refused, and a new quote makes the
    // bills payable.
    EXPECT_EQ(scene.Pay().message, kNotPreSettled);
    EXPECT_TRUE(scene.QuoteAndPay().ok());
  }
}

TEST(Correction, NoBoxWaitsForAPersonWhileBillsAreLocked) {
  QuotedScene scene;
  scene.FailStatement({.matching = "qv_门诊收费结算_modify"});
  // Runs as the box is shown. An open transaction at that moment would keep the bills locked until
  // somebody presses the button.
  scene.kiosk.dialogs.on_show = [&] { EXPECT_FALSE(scene.hospital.his.HasOpenTransaction()); };
  scene.Pay();
  EXPECT_THAT(scene.kiosk.dialogs.boxes, ElementsAre(kCorrected));
  EXPECT_THAT(scene.kiosk.ErrorLog(), HasSubstr(",前一次SQL:qv_门诊收费结算_modify("));
}

TEST(Correction, FollowsASettlementWithoutAReadableVerdict) {
  // The second Pay shows that the quote is gone, so an uncertain settlement cannot simply be
  // repeated.
  const auto expect_correction = [](QuotedScene& scene) {
    EXPECT_EQ(scene.Pay().message, kFailed);
    EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"1192", "2207", "2601"}));
    scene.ExpectNothingCharged();
    EXPECT_EQ(scene.Pay().message, kNotPreSettled);
  };
  // With kLostRequest the platform never got the message, but the kiosk cannot tell this from a
  // lost answer and must correct in both cases.
  for (const Failure failure :
       {Failure::kLostAnswer, Failure::kGarbage, Failure::kCutShort, Failure::kLostRequest}) {
    SCOPED_TRACE(static_cast<int>(failure));
    QuotedScene scene;
    scene.FailMessage({failure, "2207"});
    expect_correction(scene);
  }
  // The last answer does report success and has an id, but it lacks the shares to compare with the
  // quote, so it is corrected like the unreadable ones.
  for (const char* answer : {"", "[]", "{}", R"({"infcode": null})", R"({"infcode": "busy"})",
                             R"({"infcode": 0, "output": {"setlinfo": {"setl_id": "S1"}}})"}) {
    SCOPED_TRACE(answer);
    QuotedScene scene;
    scene.hospital.platform.SetRewriter([&](Exchange& exchange) {
      if (exchange.infno == "2207") exchange.reply.answer = answer;
    });
    expect_correction(scene);
  }
}

TEST(Correction, FollowsASettlementWithoutItsId) {
  // Apart from the marker "missing", these are JSON texts and are parsed below. An id of blanks
  // counts as no id.
  for (const char* setl_id : {"missing", R"("")", "null", R"("  ")"}) {
    SCOPED_TRACE(setl_id);
    QuotedScene scene;
    scene.hospital.EditAnswers("2207", [&](Json& answer) {
      Json& setlinfo = answer["output"]["setlinfo"];
      if (std::string_view(setl_id) == "missing") {
        setlinfo.erase("setl_id");
      } else {
        setlinfo["setl_id"] = Json::parse(setl_id);
      }
    });
    EXPECT_EQ(scene.Pay().message, kFailed);
    EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"1192", "2207", "2601"}));
    scene.ExpectNothingCharged();
    // The second exception row would carry the settlement id. That there is just one shows that
    // the id is checked before that row is written.
    EXPECT_THAT(scene.hospital.CallsOf("YN_平台结算异常_Insert"), testing::SizeIs(1));
  }
}

// A kiosk program can be ended at any box. So every box of a failed settlement waits until the kiosk's
// transaction is rolled back and the platform corrected, or the staff asked to reconcile; then they come in
// their order.
TEST(Correction, ComesBeforeEveryBox) {
  const struct {
    const char* name;
    std::vector<FaultRule> platform_faults;
    const char* statement;
    std::vector<std::string> boxes;  // How each begins.
  } cases[] = {
      {"no verdict", {{Failure::kLostAnswer, "2207"}}, nullptr, {"接口【2207】调用失败！", "冲正成功。"}},
      {"core fails", {}, "Qv_YN_平台结算信息_Modify", {"错误模块：门诊结算_YNZHYB\r\n", "冲正成功。"}},
      {"write-back fails", {}, "qv_门诊收费结算_modify", {"冲正成功。"}},
      {"correction refused",
       {{Failure::kLostAnswer, "2207"}, {Failure::kRefusal, "2601"}},
       nullptr,
       {"接口【2207】调用失败！", "接口【2601】调用失败！"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuotedScene scene;
    for (const FaultRule& fault : c.platform_faults) scene.FailMessage(fault);
    if (c.statement) scene.FailStatement({.matching = c.statement});
    // The case with two faults is the one in which 2601 is refused as well, and so the one in
    // which the staff must be asked to reconcile.
    const bool refused = c.platform_faults.size() > 1;
    // The correction's own call-log rows must not go into the transaction that is rolled back.
    scene.hospital.platform.SetRewriter([&](Exchange& exchange) {
      if (exchange.infno == "2601") {
        EXPECT_FALSE(scene.hospital.his.HasOpenTransaction());
      }
    });
    // Checked at the moment a box opens, not after the payment: by then the correction must be
    // sent, the transaction closed and any request to the staff already in the log.
    scene.kiosk.dialogs.on_show = [&] {
      EXPECT_THAT(scene.hospital.MessagesSent(), Contains("2601"));
      EXPECT_FALSE(scene.hospital.his.HasOpenTransaction());
      EXPECT_EQ(scene.kiosk.ErrorLog().find("请人工核对") != std::string::npos, refused);
    };
    EXPECT_EQ(scene.Pay().code, "1");

    const Texts texts = scene.kiosk.dialogs.Texts();
    // An assertion and not an expectation, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(texts.size(), c.boxes.size());
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_THAT(texts[i], testing::StartsWith(c.boxes[i]));
    EXPECT_THAT(scene.kiosk.dialogs.boxes, Each(Property("OffersOnlyOk", &Box::OffersOnlyOk, true)));
  }
}

// The HIS's error centre would ask a person whether to repeat the call, and wait.
TEST(Correction, AsksNoErrorCentreWhileThePlatformMayHoldTheSettlement) {
  QuotedScene scene;
  // Answers are laid ready so that a question to the error centre would be answered and the call
  // be seen in the journal.
  scene.kiosk.components.err_center_answers = {1, 1, 1};
  scene.hospital.platform.SetRewriter([](Exchange& exchange) {
    if (exchange.infno == "2207") exchange.reply.answer = R"({"infcode": "busy"})";
  });
  EXPECT_EQ(scene.Pay().message, kFailed);
  EXPECT_THAT(scene.kiosk.components.calls, Not(Contains("ErrCenter()")));
  EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"1192", "2207", "2601"}));
  scene.ExpectNothingCharged();
}

// A refusal is a clear verdict that nothing was settled, unlike a lost answer. So no 2601 is sent
// and the quote stays valid for the second Pay.
TEST(Correction, PlatformsOwnRefusalNeedsNoneAndMayBeTriedAgain) {
  QuotedScene scene;
  scene.FailMessage({Failure::kRefusal, "2207"});
  EXPECT_EQ(scene.Pay().message, kFailed);
  EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"1192", "2207"}));
  scene.ExpectNothingCharged();
  EXPECT_TRUE(scene.Pay().ok());
}

// The platform never got the settlement, so nobody need reconcile it when it refuses the correction.
TEST(Correction, IsArmedFromTheFirstExceptionRowOn) {
  QuotedScene scene;
  scene.FailStatement({.matching = "YN_平台结算异常_Insert"});
  EXPECT_EQ(scene.Pay().message, kFailed);
  // The failed row stops the payment before 2207, yet the correction is already armed and goes out
  // for a message that was never sent.
  EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"1192", "2601"}));
  EXPECT_THAT(scene.kiosk.dialogs.boxes, Not(Contains(kCorrected)));
  EXPECT_THAT(scene.kiosk.ErrorLog(), Not(HasSubstr("请人工核对")));
}

TEST(Correction, GoesOutOnTheWorkstationsClockWhenTheDatabaseIsLost) {
  // The connection is lost once while the settlement is being recorded and once during the later
  // write-back of the bills.
  for (const TextView statement : {u"Qv_YN_平台结算信息_Modify", u"qv_病人划价收费_insert"}) {
    QuotedScene scene;
    // The workstation runs 60 seconds ahead of the database's 09:05:07. An inf_time of 09:06:07
    // therefore proves that the correction took the workstation's clock and did not need the lost
    // database.
    scene.kiosk.workstation.clock_offset = 60;
    scene.hospital.on_command = [&](const Command& command) {
      // Qualified because the using-declaration of testing::Contains hides brellin's own function
      // here.
      if (brellin::Contains(command.text, statement)) scene.hospital.his.DropConnections();
    };
    EXPECT_EQ(scene.Pay().code, "1");
    EXPECT_EQ(scene.hospital.LastRequest("2601")["inf_time"], "2025-03-24 09:06:07");
    scene.ExpectNothingCharged();
    EXPECT_THAT(scene.kiosk.ErrorLog(), Not(HasSubstr("msgid=")));
  }
}

TEST(Correction, UnacceptedOneIsSentOnceAndLeftToTheStaff) {
  // The journal is compared after two payments, so the single 2601 shows that neither the first
  // Pay nor the second sends the correction again.
  const auto pay_without_correction = [](QuotedScene& scene, Failure failure) {
    scene.FailMessage({failure, "2601"});
    EXPECT_EQ(scene.Pay().code, "1");
    EXPECT_EQ(scene.Pay().message, kNotPreSettled);
    EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"1192", "2207", "2601"}));
    EXPECT_THAT(scene.kiosk.dialogs.boxes, Not(Contains(kCorrected)));
    return scene.kiosk.ErrorLog();
  };
  QuotedScene settled;
  settled.FailStatement({.matching = "qv_就诊登记记录_结束"});
  std::string log = pay_without_correction(settled, Failure::kRefusal);
  EXPECT_THAT(log, HasSubstr(settled.ReconciliationEntry(settled.setl_id())));

  QuotedScene unknown;
  unknown.FailMessage({Failure::kLostAnswer, "2207"});
  log = pay_without_correction(unknown, Failure::kLostRequest);
  // The kiosk never saw the answer, so the entry must leave the id empty even though the platform
  // has one.
  EXPECT_THAT(log, HasSubstr(unknown.ReconciliationEntry("")));

  QuotedScene negative;
  // 64.25 less 1 is the quoted 63.25, so the total agrees and the negative fund alone stops the
  // booking. The id was received and must be in the entry.
  negative.EditSetlinfo("2207", R"({"hifp_pay": 64.25, "oth_pay": -1})");
  log = pay_without_correction(negative, Failure::kRefusal);
  EXPECT_THAT(log, HasSubstr(negative.ReconciliationEntry(negative.setl_id())));
}

TEST(Correction, CommitOfUnknownOutcomeIsLeftToTheStaffToo) {
  QuotedScene scene;
  // Here the answer to the COMMIT is lost, so the bills may or may not be booked. The test
  // therefore claims nothing about charges and asks only for the entry that lets the staff find
  // out.
  scene.FailStatement({Failure::kLostAnswer, "COMMIT"});
  EXPECT_EQ(scene.Pay().code, "1");
  EXPECT_THAT(scene.kiosk.ErrorLog(), HasSubstr(scene.ReconciliationEntry(scene.setl_id())));
}

// The patient has paid by the quote: 63.25 from the pooled fund, 31.62 from the account and 31.63 in cash.
// A settlement of another split is not booked, and is corrected.
TEST(Settlement, OfAnotherSplitThanQuotedIsCorrected) {
  const struct {
    const char* name;
    std::function<void(QuotedScene&)> change;
    // Tells whether the log must name a difference from the quote. A negative fund is turned down
    // without that text.
    bool named_in_the_log;
  } cases[] = {
      {"the pooled fund pays 3 less",
       [](QuotedScene& scene) { scene.EditSetlinfo("2207", R"({"hifp_pay": 60.25})"); }, true},
      {"the account pays 2 more",
       [](QuotedScene& scene) { scene.EditSetlinfo("2207", R"({"acct_pay": 33.62})"); }, true},
      {"every fund is missing",
       [](QuotedScene& scene) {
         scene.hospital.EditAnswers("2207", [](Json& answer) {
           for (const Fund& fund : kFunds) answer["output"]["setlinfo"].erase(ToUtf8(fund.setlinfo_member));
         });
       },
       true},
      {"the account was used elsewhere meanwhile",
       [](QuotedScene& scene) {
         // The quote counted on 31.62 from the account, but 10.00 is all that is left, so the
         // platform itself settles another split without an edited answer.
         scene.hospital.platform.person("employee").insurances.back().balance = 10'00;
       },
       true},
      {"a fund is negative although the total is not",
       [](QuotedScene& scene) { scene.EditSetlinfo("2207", R"({"hifp_pay": 64.25, "oth_pay": -1})"); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuotedScene scene;
    // The quote was taken when the scene was built, so the change reaches the settlement alone.
    c.change(scene);
    EXPECT_EQ(scene.Pay().message, kFailed);
    EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"1192", "2207", "2601"}));
    scene.ExpectNothingCharged();
    EXPECT_EQ(scene.kiosk.ErrorLog().find("结算金额与预结算不一致") != std::string::npos, c.named_in_the_log);
    EXPECT_THAT(scene.kiosk.dialogs.Texts(), Contains("冲正成功。"));
    EXPECT_THAT(scene.kiosk.dialogs.boxes, Each(Property("OffersOnlyOk", &Box::OffersOnlyOk, true)));

    // Takes the edit of 2207 away, so that a new quote and its settlement agree again. The account
    // used elsewhere keeps its 10.00; there the new quote already reckons with the smaller
    // balance.
    scene.hospital.EditAnswers("2207", [](Json&) {});
    EXPECT_TRUE(scene.QuoteAndPay().ok());
  }
}

}  // namespace
}  // namespace brellin::test
