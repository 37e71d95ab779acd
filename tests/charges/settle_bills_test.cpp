// BMZJF002: what it checks, what it writes into the HIS and what it answers.
#include <functional>

#include "support/bill_scene.h"

namespace brellin::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* kPayments = "qv_门诊收费结算_modify";
const std::string kSummary = "统筹支付|63.25||个人帐户|31.62";
const std::string kNone = "NULL";

std::string NotPreSettled(const std::string& sjh) { return "未找到预结算信息，传入收据号【" + sjh + "】!"; }

// The three kinds of payment record.
Texts InsuranceRecord(const std::string& summary) {
  return {"2", "1001", "800001", summary, "0", "0", kNone, kNone, kNone, kNone, kNone, kNone, kNone, "0"};
}
Texts ChannelRecord(const std::string& payment, const std::string& advance, const std::string& card_type) {
  return {"1", "1001",  "800001",     payment, advance, "0",   card_type,
          "|", "PAY-1", "自助机缴费", kNone,   kNone,   kNone, "1"};
}
Texts AdvanceRecord(const std::string& summary, const std::string& advance) {
  return {"2", "1001", "800001", summary, advance, "0", kNone, kNone, kNone, kNone, kNone, kNone, kNone, "1"};
}

TEST(BillPayment, InsuredPaymentChargesTheBillsAndTheAccount) {
  BillScene scene;
  const Answer paid = scene.QuoteAndPay();

  EXPECT_EQ(paid.tags, (Texts{"sjh", "sfrq", "bz", "pyckjh", "fyckjh", "yflshjh", "ybcc", "ybzhye", "tcjj",
                              "gbjj", "qybz", "jmdb", "zgdb", "yljz", "qtjj", "grzh", "yyfd"}));
  EXPECT_EQ(paid.values, (Texts{"800001", "20250324 09:05:07", kSummary, "", "", "", "", "468.38", "63.25",
                                "0", "0", "0", "0", "0", "0", "31.62", "0"}));

  const auto charged = [](const std::string& bill) {
    return Texts{bill,   "1001",   "1",   "01",     "张示例", "男",
                 "44岁", "11",     "11",  "吴内科", "800001", "2025-03-24 09:05:07",
                 "Z001", "自助机", kNone, "0",      kNone};
  };
  Hospital& hospital = scene.hospital;
  EXPECT_EQ(hospital.CallsOf("qv_病人划价收费_insert"), (Table{charged("A0000001"), charged("A0000002")}));
  EXPECT_EQ(hospital.Rows("Select * From 药品收发门诊标志"), (Table{{"A0000001", "8", "334", "1", "12"}}));
  EXPECT_EQ(hospital.Scalar("Select Sum(金额) From 病人预交记录 Where 结帐ID = 800001"), "126.5");
  EXPECT_EQ(hospital.Scalar("Select Count(*) From 门诊费用记录 Where 结帐ID = 800001 And 记录状态 = 1"), "5");
  EXPECT_EQ(hospital.platform.Balance("employee"), 468'38);
  EXPECT_THAT(scene.kiosk.dialogs.boxes, IsEmpty());
  ExpectTracedInOrder(scene.kiosk, {"【医保支付】：qv_门诊收费结算_modify(2,",
                                    "【三方支付】：qv_门诊收费结算_modify(1,", "【收费结算出参】"});
}

TEST(BillPayment, SelfPayLeavesThePlatformAlone) {
  BillScene scene;
  const Answer quote = scene.kiosk.QuoteBills({{"zfjsbz", "1"}, {"czksfbz", "1"}});

  // A quote without an insurance share stays self-pay, whatever the payment says.
  const Answer paid = scene.kiosk.PayBills(quote, {{"zfjsbz", "0"}});
  EXPECT_EQ(paid.values, (Texts{"800001", "20250324 09:05:07", "", "", "", "", "", "0", "", "", "", "", "",
                                "", "", "", ""}));
  EXPECT_THAT(scene.hospital.MessagesSent(), IsEmpty());
  EXPECT_EQ(scene.hospital.Scalar("Select 预交余额 From 病人余额 Where 病人ID = 1001"), "73.5");
  ExpectTracedInOrder(scene.kiosk, {"【预交支付】：qv_门诊收费结算_modify(2,"});
}

TEST(BillPayment, PaymentRecordsSayWhoPaidWhat) {
  const std::string small_advance = "UPDATE 病人余额 SET 预交余额 = 10.5";
  const Params advance = {{"czksfbz", "1"}};
  const Params self_pay = {{"zfjsbz", "1"}};
  const Params both = {{"czksfbz", "1"}, {"zfjsbz", "1"}};
  const struct {
    std::string script;
    Params quote, payment;
    Table records;
  } cases[] = {
      {"", {}, {}, {InsuranceRecord(kSummary), ChannelRecord("微信|31.63||自助机接口", "0", "315")}},
      {small_advance,
       advance,
       {{"paytype", "蔚珂支付宝"}},
       {InsuranceRecord(kSummary), ChannelRecord("支付宝|21.13||自助机接口", "10.5", "316")}},
      {"", advance, {}, {AdvanceRecord(kSummary, "31.63")}},
      {"", self_pay, {{"paymoney", "126.5"}}, {ChannelRecord("微信|126.5||自助机接口", "0", "315")}},
      {"", self_pay, {{"paytype", "0"}}, {ChannelRecord("", "0", "0")}},
      {"UPDATE 医疗卡类别 SET 备注 = '微信' WHERE ID = 314",
       self_pay,
       {{"paytype", "微信"}},
       {ChannelRecord("自助扫码结算|126.50||自助机接口", "0", "314")}},
      {"", both, {{"zje", "126.5005"}}, {AdvanceRecord("", "126.5")}},
      {"UPDATE 病人余额 SET 预交余额 = 126.5", both, {{"paymoney", ""}}, {AdvanceRecord("", "126.5")}},
  };
  for (const auto& [script, quote, payment, records] : cases) {
    BillScene scene(script);
    EXPECT_EQ(scene.kiosk.PayBills(scene.kiosk.QuoteBills(quote), payment).message, "");
    EXPECT_EQ(scene.hospital.CallsOf(kPayments), records);
  }
}

TEST(BillPayment, InsuredVisitIsSettledEvenWhenNoFundPays) {
  BillScene scene;
  const char* nothing = R"({"hifp_pay": 0, "acct_pay": 0})";
  scene.EditSetlinfo("2206", nothing);
  const Answer quote = scene.kiosk.QuoteBills();
  scene.EditSetlinfo("2207", nothing);

  EXPECT_EQ(scene.kiosk.PayBills(quote)["bz"], "个人帐户|0");
  EXPECT_EQ(scene.hospital.CallsOf(kPayments), (Table{ChannelRecord("微信|126.50||自助机接口", "0", "315")}));
}

TEST(BillPayment, WriteBackGoesByTheQuotedInsuranceShare) {
  BillScene scene;
  const Answer quote = scene.kiosk.QuoteBills({{"czksfbz", "1"}});

  EXPECT_EQ(scene.kiosk.PayBills(quote, {{"ybzf", "1"}, {"ysje", "2"}})["tcjj"], "63.25");
  EXPECT_EQ(scene.hospital.CallsOf(kPayments),
            (Table{AdvanceRecord("统筹支付|63.25||个人帐户|31.62", "31.63")}));
}

TEST(BillPayment, PaymentThatIsNotTheQuotedOneIsRefusedAndMayBeRepeated) {
  BillScene scene("UPDATE 病人余额 SET 预交余额 = 10");
  const Answer quote = scene.kiosk.QuoteBills({{"czksfbz", "1"}});
  scene.hospital.ClearJournals();

  // Each case but the last is also wrong in what is tested next.
  const struct {
    Params payment;
    std::string message;
  } cases[] = {
      {{{"paymoney", "21.631"}, {"czksfbz", "0"}},
       "结算时三方支付金额【21.631】不等于预结算应收金额【21.63】"},
      {{{"czksfbz", "0"}, {"paytype", "现金"}}, "结算时使用门诊预交款参数【0】不等于预结算时参数【1】"},
      {{{"paytype", "微信"}, {"sjh", "1"}}, "医疗卡类别未初始化结算方式！"},
      {{{"paytype", ""}, {"sjh", "1"}}, "医疗卡类别未初始化结算方式！"},
      {{{"paytype", "蔚珂微信2"}, {"sjh", "1"}}, "无效的支付方式【蔚珂微信2】！"},
      {{{"sjh", "1"}, {"zje", "1"}}, NotPreSettled("1")},
      {{{"zje", "126.49"}, {"zfjsbz", "1"}}, "单据号应缴费：【126.5】，实际缴费为：【126.49】！"},
      {{{"zfjsbz", ""}}, "传入总金额【126.5】与支付金额【31.63】不一致"},
  };
  for (const auto& [payment, message] : cases) {
    const Answer paid = scene.kiosk.PayBills(quote, payment);
    EXPECT_EQ((Texts{paid.code, paid.message}), (Texts{"1", message}));
    EXPECT_THAT(paid.tags, IsEmpty());
  }
  EXPECT_THAT(scene.kiosk.ErrorLog(),
              HasSubstr("出错对象：mdl挂号预算\r\n事件对象：qvOneCard_BMZJF002\r\n错误号：9999"));
  EXPECT_THAT(scene.hospital.MessagesSent(), IsEmpty());
  scene.ExpectNothingCharged();
  EXPECT_TRUE(scene.kiosk.PayBills(quote).ok());
}

TEST(BillPayment, RefusedWhenTheHisHasChangedSinceTheQuote) {
  const struct {
    std::string script, message;
  } cases[] = {
      {"UPDATE 病人余额 SET 预交余额 = 31.62", "结算时剩余门诊预交款【31.62】不满足预结算时金额【31.63】"},
      {SetFeeRow(605, "记录状态 = 3"), "单据号应缴费：【96.5】，实际缴费为：【126.5】！"},
  };
  for (const auto& [script, message] : cases) {
    BillScene scene;
    const Answer quote = scene.kiosk.QuoteBills({{"czksfbz", "1"}});
    scene.hospital.his.RunScript(script);
    EXPECT_EQ(scene.kiosk.PayBills(quote).message, message);
    scene.ExpectNothingCharged();
  }
}

// The patient asked for the advance payment, which has nothing to give: the channel pays all.
TEST(BillPayment, AdvancePaymentInDebtIsNeverBooked) {
  BillScene scene("UPDATE 病人余额 SET 预交余额 = -10");
  const Answer quote = scene.kiosk.QuoteBills({{"czksfbz", "1"}});
  ASSERT_EQ(quote["zhzf"], "0");
  EXPECT_TRUE(scene.kiosk.PayBills(quote).ok());
  EXPECT_EQ(scene.hospital.CallsOf(kPayments),
            (Table{InsuranceRecord(kSummary), ChannelRecord("微信|31.63||自助机接口", "0", "315")}));
  EXPECT_EQ(scene.hospital.Scalar("Select 预交余额 From 病人余额 Where 病人ID = 1001"), "-10");
}

TEST(BillPayment, InsuredBillThatGrewAfterItsQuoteIsRefusedEvenWithItsNewTotal) {
  BillScene scene;
  const Answer quote = scene.kiosk.QuoteBills();
  scene.hospital.his.RunScript(SetFeeRow(605, "实收金额 = 40"));
  EXPECT_EQ(scene.kiosk.PayBills(quote, {{"zje", "136.5"}}).message,
            "单据号应缴费：【136.5】，实际缴费为：【126.5】！");
  scene.ExpectNothingCharged();
}

TEST(BillPayment, IncompleteOrNonNumericRequestChargesNothing) {
  BillScene scene;
  const Answer quote = scene.kiosk.QuoteBills();
  for (const char* element : {"jysm", "patid", "sjh", "zje", "ysje", "paytype", "paymoney", "paylsh",
                              "paytime", "czksfbz", "zfjsbz", "ybrc", "ybzf"}) {
    EXPECT_EQ(scene.kiosk.Run("BMZJF002", BillPaymentParams(quote).Without(element)).code, "1") << element;
  }
  EXPECT_EQ(scene.kiosk.PayBills(quote, {{"zje", "126.5元"}}).code, "1");
  EXPECT_EQ(scene.kiosk.PayBills(quote, {{"paymoney", "31.63|现金"}}).code, "1");
  scene.ExpectNothingCharged();
}

// With the advance payment there is nothing to collect for any of these bills, so the amounts give nothing
// away.
TEST(BillPayment, OnlyTheThreadsLastSuccessfulQuoteCanBePaid) {
  const Params covered = {{"cfxhhj", "A0000002"}, {"czksfbz", "1"}};
  const struct {
    const char* meanwhile;
    std::function<void(Kiosk&)> act;
  } cases[] = {
      {"another patient's quote",
       [](Kiosk& kiosk) {
         kiosk.ReadCard("resident");
         EXPECT_TRUE(kiosk.QuoteBills({{"patid", "1002"}, {"cfxhhj", "A0000003"}, {"czksfbz", "1"}}).ok());
       }},
      {"a quote for other bills",
       [](Kiosk& kiosk) {
         EXPECT_TRUE(kiosk.QuoteBills({{"cfxhhj", "A0000001"}, {"czksfbz", "1"}}).ok());
       }},
      {"a failed quote",
       [](Kiosk& kiosk) {
         EXPECT_FALSE(kiosk.QuoteBills({{"cfxhhj", "X"}, {"czksfbz", "1"}}).ok());
       }},
      {"a registration's quote", [](Kiosk& kiosk) { EXPECT_TRUE(kiosk.QuoteRegistration().ok()); }},
  };
  for (const auto& [meanwhile, act] : cases) {
    SCOPED_TRACE(meanwhile);
    BillScene scene("UPDATE 病人余额 SET 预交余额 = 200");
    const Answer quote = scene.kiosk.QuoteBills(covered);
    act(scene.kiosk);
    EXPECT_EQ(scene.kiosk.PayBills(quote).message, NotPreSettled("800001"));
    EXPECT_THAT(scene.hospital.MessagesSent(), Not(Contains("2207")));
    scene.ExpectNothingCharged();
  }
}

TEST(BillPayment, QuoteIsTiedToItsPatientEvenWhenAnotherRowHasItsId) {
  BillScene scene("INSERT INTO 门诊处方预算 (病人ID, 单据集合, 预结帐ID) VALUES (1004, 'A0000005', 800001)");
  const Answer quote = scene.kiosk.QuoteBills({{"cfxhhj", "A0000002"}});
  EXPECT_EQ(scene.kiosk.PayBills(quote, {{"patid", "1004"}}).message, NotPreSettled("800001"));
}

// Two kiosks quoted the same bills at once, and each stored a row for them; the other kiosk's stands first.
TEST(BillPayment, EverythingIsSettledUnderTheQuotedIdWhenTheBillsHaveTwoRows) {
  BillScene scene;
  const Answer quote = scene.kiosk.QuoteBills();
  ASSERT_EQ(quote["sjh"], "800001");
  scene.hospital.his.RunScript(
      "INSERT INTO 门诊处方预算 (病人ID, 单据集合, 预结帐ID) SELECT 病人ID, 单据集合, 预结帐ID FROM 门诊处方预算;"
      "UPDATE 门诊处方预算 SET 预结帐ID = 800002 WHERE rowid = (SELECT Min(rowid) FROM 门诊处方预算);");

  ASSERT_TRUE(scene.kiosk.PayBills(quote).ok());
  Hospital& hospital = scene.hospital;
  EXPECT_EQ(hospital.LastRequest("2207")["input"]["data"]["invono"], "800001");
  EXPECT_EQ(hospital.Rows("Select Distinct 结帐ID From 门诊费用记录 Where 记录性质 = 1 And 记录状态 = 1"),
            (Table{{"800001"}}));
  EXPECT_EQ(hospital.Rows("Select Distinct 结帐ID From 病人预交记录 Where 病人ID = 1001"),
            (Table{{"800001"}}));
  EXPECT_EQ(hospital.Rows("Select 记录ID From 保险结算记录"), (Table{{"800001"}}));
  EXPECT_EQ(hospital.Rows("Select 结帐ID From YN_平台结算信息"), (Table{{"800001"}}));
  EXPECT_EQ(hospital.Rows("Select 结帐ID From 就诊登记记录"), (Table{{"800001"}}));
}

// The quote shows its shares in cents rounded half away from zero, and the settlement is held to them alike.
TEST(BillPayment, ASettlementIsComparedWithItsQuoteInTheQuotesCents) {
  const struct {
    const char* quoted;
    const char* settled;
    bool booked;
  } cases[] = {
      {R"({"acct_pay": 31.625})", R"({"acct_pay": 31.625})", true},
      {R"({"hifp_pay": 63.245})", R"({"hifp_pay": 63.245})", true},
      {R"({"acct_pay": 31.625})", R"({"acct_pay": 31.635})", false},
      {R"({"hifp_pay": 63.245})", R"({"hifp_pay": 63.235})", false},
  };
  for (const auto& [quoted, settled, booked] : cases) {
    SCOPED_TRACE(std::string(quoted) + " " + settled);
    BillScene scene;
    scene.EditSetlinfo("2206", quoted);
    const Answer quote = scene.kiosk.QuoteBills();
    scene.EditSetlinfo("2207", settled);
    const Answer paid = scene.kiosk.PayBills(quote);
    if (booked) {
      EXPECT_TRUE(paid.ok()) << paid;
      EXPECT_THAT(scene.hospital.MessagesSent(), Not(Contains("2601")));
    } else {
      EXPECT_EQ(paid.message, "医保缴费结算失败【】！");
      scene.ExpectNothingCharged();
    }
  }
}

TEST(BillPayment, OtherBusinessThatLeavesTheQuoteIntactDoesNotStopIt) {
  BillScene insured;
  const Answer quote = insured.kiosk.QuoteBills();
  insured.kiosk.ReadCard("resident");
  EXPECT_EQ(insured.kiosk.PayBills(quote)["grzh"], "31.62");

  BillScene self_pay;
  const Answer price = self_pay.kiosk.QuoteBills({{"zfjsbz", "1"}});
  self_pay.kiosk.QuoteRegistration();
  EXPECT_TRUE(self_pay.kiosk.PayBills(price).ok());
}

TEST(BillPayment, QuoteIsPaidOnceEvenWhenItsBillsAreOpenAgain) {
  for (const char* zfjsbz : {"0", "1"}) {
    BillScene scene;
    const Answer quote = scene.kiosk.QuoteBills({{"zfjsbz", zfjsbz}});
    ASSERT_TRUE(scene.kiosk.PayBills(quote).ok());
    EXPECT_EQ(scene.kiosk.PayBills(quote).message, "单据号应缴费：【0】，实际缴费为：【126.5】！");

    scene.hospital.his.RunScript("UPDATE 门诊费用记录 SET 记录状态 = 0");
    EXPECT_EQ(scene.kiosk.PayBills(quote).message, NotPreSettled("800001"));
  }
}

}  // namespace
}  // namespace brellin::test
