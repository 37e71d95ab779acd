// BMZJF001: the quote, the bills and patients that get none, and the pre-settlement row.
#include "support/bill_scene.h"

namespace brellin::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

const std::string kAskForHelp = "如有疑问，请咨询导医台或收费室工作人员！";

constexpr const char* kPreSettlementRows = "Select * From 门诊处方预算";

TEST(BillQuote, InsuredQuoteNamesEveryFundAndChargesNothing) {
  BillScene scene;
  scene.EditSetlinfo("2206", R"({"hifp_pay": 30.2, "cvlserv_pay": "0.5", "hifes_pay": 2, "hifmi_pay": 3,
      "hifob_pay": 4, "maf_pay": 5, "oth_pay": 6, "acct_pay": 7, "hosp_part_amt": 8.5, "balc": 493})");
  const Answer quote = scene.kiosk.QuoteBills();

  EXPECT_EQ(quote.result, 1);
  EXPECT_EQ(quote.tags,
            (Texts{"sjh",    "zje",  "zfje", "ybzf", "yhje", "zhzf", "ysje", "bz",   "ybzhzf", "ybcc",
                   "ybzhye", "tcjj", "gbjj", "qybz", "jmdb", "zgdb", "yljz", "qtjj", "grzh",   "yyfd"}));
  const std::string summary =
      "统筹支付:30.20;|公补基金:0.50;|企业补助:2.00;|居民大病:3.00;|职工大病:4.00;|医疗救助:5.00;|"
      "其他基金:6.00;|个人帐户:7.00;|医院负担:8.5;";
  EXPECT_EQ(quote.values, (Texts{"800001",   "126.5", "68.80", "57.70",  "0",     "0",    "68.80",
                                 "医保报销", "7.00",  summary, "493.00", "30.20", "0.50", "2.00",
                                 "3.00",     "4.00",  "5.00",  "6.00",   "7.00",  "8.50"}));

  EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"5301", "2201", "2203", "2204", "2206"}));
  EXPECT_EQ(
      scene.hospital.Rows(kPreSettlementRows),
      (Table{{"1001", "2025-03-24 09:05:07", "A0000001,A0000002", "0", "0", "800001", "126.5", "医保报销"}}));
  EXPECT_THAT(scene.kiosk.dialogs.boxes, IsEmpty());
  scene.ExpectNothingCharged();
  ExpectTracedInOrder(
      scene.kiosk,
      {"【检查是否是体检项目】", "【获取是否存在限工商保险的费目】", "【检查是否有无效的单据】",
       "【rsTmp序号】：1", "【rsTmp序号】：1", "【获取单据的金额】", "【rsTmp金额】：126.5", "【rs明细】",
       "【rs基础数据】", "【获取病人诊断】", "【慢病数量】：0", "【诊断】：急性上呼吸道感染",
       "【门诊费用明细信息上传头】：成功", "【rs医保信息】", "【rs医保信息类别】：5", "【收费类别】：5",
       "【保存中心就诊信息】", "【保存参保信息】", "【收费预算出参】"});
}

TEST(BillQuote, SummaryListsOnlyTheFundsThatPay) {
  const struct {
    const char *setlinfo, *ybcc, *ybzf;
  } cases[] = {
      {R"({"hifp_pay": 0, "acct_pay": 0})", "个人帐户:0;", "0.00"},
      {R"({"hifp_pay": null, "acct_pay": "none", "hosp_part_amt": 2.5})", "医院负担:2.5;", "0.00"},
      {R"({"hifp_pay": "10元", "acct_pay": -0.5})", "统筹支付:10.00;|个人帐户:-0.50;", "9.50"},
      {R"({"hifp_pay": 0.00005, "acct_pay": 5})", "个人帐户:5.00;", "5.00"},  // The tie goes to 0.0000.
  };
  BillScene scene;
  for (const auto& [setlinfo, ybcc, ybzf] : cases) {
    scene.EditSetlinfo("2206", setlinfo);
    const Answer quote = scene.kiosk.QuoteBills();
    EXPECT_EQ((Texts{quote["ybcc"], quote["ybzf"]}), (Texts{ybcc, ybzf})) << setlinfo;
  }
}

TEST(BillQuote, AnythingButZeroAsksForSelfPayWhichNeedsNoCardAndNoDiagnosis) {
  BillScene scene("DELETE FROM 病人诊断记录;" + SetFeeRow(605, "实收金额 = 0.5"));
  for (const char* zfjsbz : {"1", "", "00"}) {
    const Answer quote =
        scene.kiosk.QuoteBills({{"patid", "1004"}, {"cfxhhj", "A0000005"}, {"zfjsbz", zfjsbz}});
    EXPECT_EQ(quote.values, (Texts{"800001", "0.5", "0.50", "0", "0", "0", "0.50", "全自费", "0", "",
                                   "",       "",    "",     "",  "",  "",  "",     "",       "",  ""}));
  }
  EXPECT_THAT(scene.hospital.MessagesSent(), IsEmpty());
}

TEST(BillQuote, AdvancePaymentCoversAsMuchOfThePatientsShareAsItCan) {
  const struct {
    const char *script, *czksfbz, *zhzf, *ysje;
  } cases[] = {
      {"", "1", "31.63", "0.00"},
      {"", "2", "0", "31.63"},
      {"UPDATE 病人余额 SET 预交余额 = 10.5", "1", "10.5", "21.13"},
      {"UPDATE 病人余额 SET 预交余额 = 0", "1", "0", "31.63"},
      {"UPDATE 病人余额 SET 预交余额 = -10", "1", "0", "31.63"},
      {"UPDATE 病人余额 SET 类型 = 2", "1", "0", "31.63"},
  };
  for (const auto& [script, czksfbz, zhzf, ysje] : cases) {
    const Answer quote = BillScene(script).kiosk.QuoteBills({{"czksfbz", czksfbz}});
    EXPECT_EQ((Texts{quote["zfje"], quote["zhzf"], quote["ysje"]}), (Texts{"31.63", zhzf, ysje})) << script;
  }
}

TEST(BillQuote, SameBillsKeepTheirFirstRowAndId) {
  BillScene scene;
  scene.kiosk.QuoteBills({{"cfxhhj", "A0000002"}, {"zfjsbz", "1"}});
  const Answer again = scene.kiosk.QuoteBills({{"cfxhhj", "A0000002,A0000002"}, {"czksfbz", "1"}});

  EXPECT_EQ((Texts{again["sjh"], again["zje"], again["bz"]}), (Texts{"800001", "30", "医保报销"}));
  EXPECT_EQ(scene.hospital.Rows(kPreSettlementRows),
            (Table{{"1001", "2025-03-24 09:05:07", "A0000002", "0", "1", "800001", "30", "全自费"}}));
  EXPECT_EQ(scene.kiosk.QuoteBills()["sjh"], "800003");
}

TEST(BillQuote, BillWithTwoFirstRowsIsListedOnce) {
  BillScene scene(SetFeeRow(602, "序号 = 1"));
  scene.kiosk.QuoteBills({{"cfxhhj", "A0000001"}, {"zfjsbz", "1"}});
  EXPECT_EQ(scene.hospital.Rows("Select 单据集合, 金额 From 门诊处方预算"), (Table{{"A0000001", "96.5"}}));
}

TEST(BillQuote, RefusesBillsThatTheKioskMayNotSettleEvenAsSelfPay) {
  const std::string work_injury =
      "UPDATE 保险支付项目 SET 项目名称 = '示例工伤专用药' WHERE 收费细目ID = 605;";
  const struct {
    std::string script, cfxhhj, message;
  } cases[] = {
      {"", "", "缴费处方号错误，传入值为【】！"},
      {SetFeeRow(605, "执行部门ID = 96") + work_injury, "A0000002",
       "体检费用门诊不予报销，请进行自费结算。" + kAskForHelp},
      {work_injury, "A0000002,X", "存在限工伤保险的费目，请进行自费结算。" + kAskForHelp},
      {"", "A0000001,X'1", "进行预结算时传入单据号【A0000001,X'1】存在无效单据【X'1】"},
      {"", "A0000003", "进行预结算时传入单据号【A0000003】存在无效单据【A0000003】"},  // Another patient's.
      {"", "R0000001", "进行预结算时传入单据号【R0000001】存在无效单据【R0000001】"},  // A registration.
      {SetFeeRow(601, "记录状态 = 1"), "A0000001",
       "进行预结算时传入单据号【A0000001】存在无效单据【A0000001】"},
      {SetFeeRow(605, "实收金额 = NULL"), "A0000002", "传入单据号合计金额为0【A0000002】！"},
  };
  for (const auto& [script, cfxhhj, message] : cases) {
    BillScene scene(script);
    for (const char* zfjsbz : {"0", "1"}) {
      const Answer quote = scene.kiosk.QuoteBills({{"cfxhhj", cfxhhj}, {"zfjsbz", zfjsbz}});
      EXPECT_EQ((Texts{quote.code, quote.message}), (Texts{"1", message}));
      EXPECT_THAT(quote.tags, IsEmpty());
    }
    EXPECT_THAT(scene.hospital.MessagesSent(), IsEmpty());
    EXPECT_THAT(scene.hospital.Rows(kPreSettlementRows), IsEmpty());
    EXPECT_THAT(scene.kiosk.ErrorLog(), HasSubstr("出错对象：mdl收费预算\r\n事件对象：qvOneCard_BMZJF001\r\n"
                                                  "错误号：9999\r\n错误描述：" +
                                                  message + ",前一次SQL:"));
  }
}

TEST(BillQuote, RestrictedRowsOfOtherBillsDoNotMatter) {
  BillScene scene(SetFeeRow(605, "执行部门ID = 96") +
                  "UPDATE 保险支付项目 SET 项目名称 = '示例工伤专用药' WHERE 收费细目ID = 605;");
  EXPECT_EQ(scene.kiosk.QuoteBills({{"cfxhhj", "A0000001"}})["zje"], "96.5");
}

TEST(BillQuote, IncompleteRequestOrUnreadCardIsAnError) {
  BillScene scene;
  for (const char* element : {"patid", "cfxhhj", "czksfbz", "zfjsbz", "ybrc"}) {
    EXPECT_EQ(scene.kiosk.Run("BMZJF001", BillQuoteParams().Without(element)).code, "1") << element;
  }
  EXPECT_EQ(scene.kiosk.QuoteBills({{"patid", "1001 or 1=1"}}).code, "1");
  EXPECT_EQ(scene.kiosk.QuoteBills({{"patid", "1002"}, {"cfxhhj", "A0000003"}}).code, "1");
  EXPECT_THAT(scene.hospital.MessagesSent(), IsEmpty());
}

TEST(BillQuote, NeedsTheVisitsMainOutpatientDiagnosis) {
  for (const std::string change :
       {"诊断类型 = 2", "诊断次序 = 2", "主页ID = 1", "疾病ID = NULL", "病人ID = 1002"}) {
    BillScene scene("UPDATE 病人诊断记录 SET " + change);
    EXPECT_EQ(scene.kiosk.QuoteBills().message, "未找到可用诊断或诊断不规范，不可结算。" + kAskForHelp)
        << change;
  }
  EXPECT_TRUE(BillScene("UPDATE 病人诊断记录 SET 诊断类型 = 11").kiosk.QuoteBills().ok());
}

TEST(BillQuote, DiagnosisWithoutCodeOrNameBecomesTheDefault) {
  for (const std::string column : {"编码", "名称"}) {
    BillScene scene("UPDATE 疾病编码目录 SET " + column + " = NULL");
    scene.kiosk.QuoteBills();
    const Json diagnosis = scene.Input("2203")["diseinfo"][0];
    EXPECT_EQ((Texts{diagnosis["diag_code"], diagnosis["diag_name"]}), (Texts{"Z01.700", "实验室检查"}));
  }
}

constexpr const char* kSeeTheCashier = "慢特病患者请去窗口缴费，谢谢！";

TEST(ChronicDisease, OnlyACurrentRegistrationSendsThePatientToTheCashier) {
  const struct {
    Texts end_dates;
    bool current;
  } cases[] = {
      {{"2024-12-31", "2025-03-24", "2025-03-24 10:05:07"}, false},
      {{"2024-12-31", "2025-03-24 10:05:08"}, true},
      {{"", "2024-12-31"}, true},
  };
  for (const auto& [end_dates, current] : cases) {
    BillScene scene;
    scene.kiosk.workstation.clock_offset = 3'600;  // It is the workstation's clock that counts.
    for (const std::string& end : end_dates) {
      scene.hospital.platform.person("employee").chronic_registrations.push_back({"M03900", "", "", end});
    }
    EXPECT_EQ(scene.kiosk.QuoteBills().message, current ? kSeeTheCashier : "") << end_dates[1];
    EXPECT_EQ(scene.hospital.platform.visits().empty(), current);
    EXPECT_EQ(scene.Input("5301").dump(), R"({"data":{"psn_no":"53000001"}})");
    EXPECT_THAT(scene.kiosk.dialogs.boxes, IsEmpty());
  }
}

TEST(ChronicDisease, FailedQueryLetsThePatientGoOn) {
  const Params bills = {{"patid", "1003"}, {"cfxhhj", "A0000004"}};
  BillScene scene("", "chronic");
  const std::vector<Box>& boxes = scene.kiosk.dialogs.boxes;

  scene.FailMessage({Failure::kRefusal, "5301"});
  EXPECT_TRUE(scene.kiosk.QuoteBills(bills).ok());
  EXPECT_THAT(boxes, IsEmpty());

  scene.FailMessage({Failure::kGarbage, "5301"});
  EXPECT_TRUE(scene.kiosk.QuoteBills(bills).ok());

  scene.hospital.platform.person("chronic").chronic_registrations.push_back({"M01600", "", "", "长期"});
  EXPECT_TRUE(scene.kiosk.QuoteBills(bills).ok());

  ASSERT_EQ(boxes.size(), 2u);
  for (const Box& box : boxes) EXPECT_EQ(box, (Box{box.text, 64, "个人慢病查询"}));
}

TEST(ChronicDisease, EmptyAnswerIsNotJudgedByThePreviousPatients) {
  BillScene scene;
  scene.kiosk.ReadCard("chronic");
  ASSERT_EQ(scene.kiosk.QuoteBills({{"patid", "1003"}, {"cfxhhj", "A0000004"}}).message, kSeeTheCashier);
  ASSERT_THAT(scene.hospital.MessagesSent(), Not(Contains("2201")));

  scene.FailMessage({Failure::kLostAnswer, "5301"});
  EXPECT_TRUE(scene.kiosk.QuoteBills().ok());
}

}  // namespace
}  // namespace brellin::test
