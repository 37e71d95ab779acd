/*
 * Takes patients through insured outpatient visits at the cashier's desk, calling the plugin in
 * the order the HIS would. PreSettle hands over a bill's rows, which opens a visit on the platform
 * and returns the expected split in summary; Settle then pays that visit inside a HIS transaction
 * and returns the split in advance. Register does all of it in one call. The plugin remembers the
 * open visit between PreSettle and Settle, so several tests end, replace or spoil it in between
 * and use ExpectSettlementRefused to show that nothing is paid.
 */
#include <functional>
#include <utility>

#include "his_desk.h"

namespace brellin::test {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::Not;
using ::testing::Property;

constexpr int32_t kEmployeesPayment = 700101;
constexpr int32_t kResidentsPayment = 700102;
constexpr int32_t kResidentsRegistration = 700001;

// The employee and the resident have had their cards read at a kiosk, and stand at the desk with bills of 30
// (A0000002) and 60 (A0000003). The resident also has a registration of 15.
class PluginVisit : public HisDesk {
 protected:
  void SetUp() override {
    // This kiosk is a workstation apart from the desk and is gone when SetUp returns, so the desk
    // can know the cards only through what was stored in the HIS.
    Kiosk kiosk(hospital);
    ASSERT_TRUE(kiosk.ScanVoucher("resident").ok());
    ASSERT_TRUE(kiosk.ReadCard("employee").ok());
    // Ties each payment to its patient, which is how a settlement can be checked against the
    // patient of the open visit.
    hospital.his.RunScript(
        "INSERT INTO 病人预交记录 (病人ID, 结帐ID) VALUES (1001, 700101), (1002, 700102), (1004, 700104)");
    ASSERT_TRUE(plugin.InitInsure(connection, 450));
    // Comes last, because the tests compare complete message lists and must not see those of the
    // preparation.
    hospital.ClearJournals();
  }

  // Builds the rows as the HIS would hand them over, with the quantity as 付数 times 数次. An unknown
  // bill number gives an empty record set, which one test uses on purpose.
  bool PreSettle(const std::string& bill, TextView way = u"收费") {
    RecordSet rows = hospital.his.Query(
        "select 病人id, 登记时间 as 结算时间, 开单人, 开单部门ID, 执行部门id, NO, 序号, 收费细目ID, 实收金额,"
        " 付数 * 数次 as 数量, 收费类别, 标准单价 as 单价 from 门诊费用记录 where NO = '" +
        bill + "'");
    // The summary works in both directions: it carries the kind of charge in and the split out,
    // and it is empty after a refusal.
    summary = way;
    return plugin.ClinicPreSwap(rows, summary, 450);
  }

  // The HIS commits whatever the plugin answers, so that what a failure leaves behind can be seen.
  template <typename Call>
  bool InTransaction(const Call& call) {
    connection->Begin();
    const bool done = call();
    connection->Commit();
    return done;
  }

  // The 7.5 is the part paid from the personal account, and it reaches the platform as
  // acct_payamt.
  bool Settle(int32_t id) {
    return InTransaction([&] { return plugin.ClinicSwap(id, Currency::FromDouble(7.5), 450, advance); });
  }

  bool Register() {
    return InTransaction([&] { return plugin.RegistSwap(kResidentsRegistration, 450); });
  }

  // The refusal must come from the plugin itself, with error 999 and before any message goes out.
  // Journals and boxes are cleared first, so whatever a test wants to check in them has to be
  // checked before this call.
  void ExpectSettlementRefused(int32_t id) {
    hospital.ClearJournals();
    boxes.clear();
    EXPECT_FALSE(Settle(id));
    EXPECT_THAT(boxes, ElementsAre(IsReport("门诊结算_YNZHYB", "错误号：999\r\n")));
    EXPECT_THAT(hospital.MessagesSent(), IsEmpty());
  }

  Json Sent(std::string_view infno, const char* part = "data") const {
    return hospital.LastRequest(infno)["input"][part];
  }

  // A NULL payment marks a visit that is still open. Rows that the HIS transaction has not
  // committed do not show here.
  Table Visits() { return hospital.Rows("select 病人ID, 诊断, 结帐ID from 就诊登记记录"); }

  Text summary;
  Text advance;
};

// Of the bill of 30, the fund pays 15 and the personal account 7.5; the remaining 7.5 is not part
// of the split.
TEST_F(PluginVisit, SettlesABillWithTheCardThatAKioskRead) {
  EXPECT_EQ(plugin.Identify(), u"");
  ASSERT_TRUE(PreSettle("A0000002"));
  EXPECT_EQ(summary, u"统筹支付:15.00;|个人帐户:7.50;");
  EXPECT_EQ(plugin.SelfBalance(1001, 450).ToDouble(), 7.5);  // The HIS's own copy says 0.

  ASSERT_TRUE(Settle(kEmployeesPayment));

  EXPECT_EQ(advance, u"统筹支付|15||个人帐户|7.5");
  // The first four messages open and price the visit. 1192 goes directly before 2207 and names
  // that number in its own infno.
  EXPECT_THAT(hospital.MessagesSent(), ElementsAre("2201", "2203", "2204", "2206", "1192", "2207"));
  // The dumped text is compared, so the order of the members counts as well as their values.
  EXPECT_EQ(Sent("1192").dump(),
            R"({"infno":"2207","mdtrt_cert_type":"03","mdtrt_cert_no":"K53000001","cardtype":"0",)"
            R"("psn_cert_type":"01","psn_name":"张示例","certno":"530000198005170011","cardtoken":")" +
                hospital.platform.person("employee").cardtoken + R"("})");
  EXPECT_EQ(hospital.LastRequest("2207")["insuplc_admdvs"], "530102");
  EXPECT_EQ(Sent("2207")["invono"], "700101");
  EXPECT_EQ(Sent("2207")["exp_content"]["acct_payamt"], "7.5");
  EXPECT_EQ(Visits(), (Table{{"1001", "J06.900|急性上呼吸道感染", "700101"}}));
  EXPECT_THAT(boxes, IsEmpty());
  // The card's token has to reach the platform, as checked above, but must not stay behind in a
  // file on the workstation.
  EXPECT_THAT(desk.workstation.ReadFiles(), Not(HasSubstr("-TOKEN-")));
}

TEST_F(PluginVisit, WritesInsideTheTransactionOfTheHis) {
  // Begins and commits by hand instead of through InTransaction, so that the tables can be looked
  // at before the commit.
  connection->Begin();
  ASSERT_TRUE(PreSettle("A0000002"));
  // The IDs before the bar are payments settled together. Each gets a settlement record, but the
  // total of 30 is written only to the one passed to ClinicSwap and 0 to the other, so a sum over
  // both stays right.
  advance = u"700100,700101|other";
  ASSERT_TRUE(plugin.ClinicSwap(kEmployeesPayment, {}, 450, advance));
  // Nothing is visible yet, so the plugin wrote on the caller's connection and left the commit to
  // the HIS.
  EXPECT_THAT(Visits(), IsEmpty());

  connection->Commit();
  EXPECT_EQ(hospital.Rows("select 记录ID, medfee_sumamt from 保险结算记录 order by 记录ID"),
            (Table{{"700100", "0"}, {"700101", "30"}}));
}

TEST_F(PluginVisit, TheNextPatientInheritsNeitherCardNorDiagnosis) {
  ASSERT_TRUE(PreSettle("A0000002"));
  // Without a diagnosis of the resident's own, anything found in diseinfo would be left over from
  // the employee.
  hospital.his.RunScript("DELETE FROM 病人诊断记录 WHERE 病人ID = 1002");

  ASSERT_TRUE(PreSettle("A0000003"));
  ASSERT_TRUE(Settle(kResidentsPayment));

  EXPECT_EQ(Sent("2203", "diseinfo"), Json::array());
  EXPECT_EQ(Sent("2207")["psn_no"], "53000002");
  EXPECT_EQ(Sent("2207")["insutype"], "390");
  EXPECT_EQ(Sent("2207")["mdtrt_cert_type"], "01");
  // The employee's card had a token and the resident's voucher has none, so a leftover token would
  // show here.
  EXPECT_EQ(Sent("2207")["exp_content"]["cardtoken"], "");
  EXPECT_THAT(desk.workstation.ReadFiles(), Not(HasSubstr("-TOKEN-")));
}

TEST_F(PluginVisit, ACardThatWasReadAnewSettlesWithItsNewToken) {
  ASSERT_TRUE(PreSettle("A0000002"));
  // The token changes between pre-settlement and settlement. The new one can be sent only if
  // Settle fetches the card data again instead of reusing what PreSettle saw.
  hospital.platform.person("employee").cardtoken = "RENEWED";
  ASSERT_TRUE(Kiosk(hospital).ReadCard("employee").ok());

  EXPECT_TRUE(Settle(kEmployeesPayment));
  EXPECT_EQ(Sent("2207")["exp_content"]["cardtoken"], "RENEWED");
}

// The same bill gave J06.900 when marked 收费, so the diagnosis here follows from the mark and not
// from the rows.
TEST_F(PluginVisit, RowsMarkedAsARegistrationTakeTheRegistrationDiagnosis) {
  ASSERT_TRUE(PreSettle("A0000002", u"挂号"));

  EXPECT_EQ(Visits(), (Table{{"1001", "Z01.700|实验室检查", "NULL"}}));
}

TEST_F(PluginVisit, APatientWhoseCardWasNeverReadIsSentToAKiosk) {
  ASSERT_TRUE(PreSettle("A0000002"));
  // Removes the resident's card data while the plugin still holds the employee's visit. It must
  // ask for a card reading rather than fall back on the card it used last.
  hospital.his.RunScript("DELETE FROM 自助机智慧医保数据 WHERE 病人ID = 1002");
  hospital.ClearJournals();

  EXPECT_FALSE(PreSettle("A0000003"));
  EXPECT_FALSE(Register());

  EXPECT_EQ(summary, u"");
  EXPECT_THAT(boxes,
              ElementsAre(IsReport("门诊虚拟结算_YNZHYB", "读卡"), IsReport("门诊挂号_YNZHYB", "读卡")));
  EXPECT_THAT(hospital.MessagesSent(), IsEmpty());
}

// Covers three refusals: no visit opened, a visit that belongs to another patient, and a visit
// already paid. The second does not use up the employee's visit, which is settled right after it.
TEST_F(PluginVisit, OnlyThePayingPatientsOpenVisitIsSettled) {
  ExpectSettlementRefused(kEmployeesPayment);

  ASSERT_TRUE(PreSettle("A0000002"));
  ExpectSettlementRefused(kResidentsPayment);

  ASSERT_TRUE(Settle(kEmployeesPayment));
  ExpectSettlementRefused(kEmployeesPayment);
  EXPECT_EQ(hospital.platform.settlements().size(), 1u);
}

// The desk and a kiosk share the thread, and here the patient too.
TEST_F(PluginVisit, SettlesOnlyTheVisitThatItsOwnPreSettlementOpened) {
  const struct {
    const char* name;
    std::function<Answer()> quote;
    std::function<Answer(const Answer&)> pay;
  } kiosk_visits[] = {
      {"a kiosk's bill",
       [&] {
         return desk.QuoteBills({{"cfxhhj", "A0000001"}});
       },
       [&](const Answer& quote) { return desk.PayBills(quote); }},
      {"a kiosk's registration", [&] { return desk.QuoteRegistration(); },
       [&](const Answer& quote) { return desk.Register(quote); }},
  };
  for (const auto& visit : kiosk_visits) {
    SCOPED_TRACE(visit.name);
    ASSERT_TRUE(PreSettle("A0000002"));
    // The kiosk now opens a visit for the same patient after the desk's. Matching on the patient
    // alone would let the desk pay the kiosk's visit.
    const Answer quote = visit.quote();
    ASSERT_TRUE(quote.ok());

    ExpectSettlementRefused(kEmployeesPayment);
    // The kiosk can still pay, so the desk's refused attempt left the kiosk's visit untouched.
    EXPECT_TRUE(visit.pay(quote).ok());
  }
}

TEST_F(PluginVisit, SelfBalanceCountsOnlyThePatientsOwnPreSettlement) {
  hospital.his.RunScript("UPDATE 保险帐户 SET 帐户余额 = 1 WHERE 病人ID = 1002");
  ASSERT_TRUE(PreSettle("A0000002"));
  // The employee's pre-settlement offers 7.5, but the resident gets the 1 stored in the HIS.
  EXPECT_EQ(plugin.SelfBalance(1002, 450).ToDouble(), 1);

  // The resident's visit fails before the platform opens it, and leaves the employee's split behind.
  hospital.his.RunScript("UPDATE 门诊费用记录 SET 开单人 = '无名氏' WHERE NO = 'A0000003'");
  ASSERT_FALSE(PreSettle("A0000003"));
  EXPECT_EQ(plugin.SelfBalance(1002, 450).ToDouble(), 1);
}

TEST_F(PluginVisit, AVisitThatWasGivenUpIsNotSettled) {
  // Each entry ends an open visit in a different way, and the payment that would have settled it
  // must then be refused. The injected faults have to be used up within their own round, since the
  // next round begins with a pre-settlement that must succeed.
  const std::pair<const char*, std::function<void()>> endings[] = {
      {"a new identification", [&] { plugin.Identify(); }},
      {"a cancellation", [&] { plugin.IdentifyCancel(1001, 450); }},
      {"a pre-settlement without rows", [&] { EXPECT_FALSE(PreSettle("none")); }},
      {"a refused pre-settlement",
       [&] {
         hospital.platform.faults().Add({.matching = "2206"});
         EXPECT_FALSE(PreSettle("A0000001"));
         EXPECT_EQ(summary, u"");
       }},
      {"a corrected settlement",
       [&] {
         // This fault strikes a HIS write after the platform has settled, so the settlement has to
         // be taken back. The check after the loop confirms that none is left standing.
         hospital.his.faults().Add({.matching = "QV_医保核对表_INSERT"});
         EXPECT_FALSE(Settle(kEmployeesPayment));
       }},
  };
  for (const auto& [name, end_visit] : endings) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(PreSettle("A0000002"));
    end_visit();
    ExpectSettlementRefused(kEmployeesPayment);
  }
  EXPECT_THAT(hospital.platform.StandingSettlements(), IsEmpty());
}

// The answer is true despite the box: the HIS may go on with its payment, and the platform is not
// involved. The same call for payment 700101 without a visit is an error instead.
TEST_F(PluginVisit, APaymentWithoutAnInsuredPartNeedsNoSettlement) {
  EXPECT_TRUE(Settle(700104));

  EXPECT_THAT(boxes, ElementsAre(Box{"没有使用个人帐户或医保基金结算，可以不向医保交易", 4096, "示例HIS"}));
  EXPECT_THAT(hospital.MessagesSent(), IsEmpty());
}

TEST_F(PluginVisit, CancellingCleansUpTheHisAloneAndSparesASettledVisit) {
  ASSERT_TRUE(PreSettle("A0000002"));
  ASSERT_TRUE(Settle(kEmployeesPayment));
  const Table settled = {{"1001", "J06.900|急性上呼吸道感染", "700101"}};

  // The visit already carries a payment, so cancelling reports success but leaves its row alone.
  EXPECT_TRUE(plugin.IdentifyCancel(1001, 450));
  EXPECT_EQ(Visits(), settled);

  // Opens a second visit, still unpaid. Cancelling removes its rows and keeps those of the settled
  // one, hence the count of 1 below, and the platform is not told.
  ASSERT_TRUE(PreSettle("A0000001"));
  hospital.ClearJournals();
  EXPECT_TRUE(plugin.IdentifyCancel(1001, 450));
  EXPECT_EQ(Visits(), settled);
  EXPECT_EQ(hospital.Scalar("select count(*) from YN_平台就诊信息"), "1");
  EXPECT_THAT(hospital.MessagesSent(), IsEmpty());
}

// Cancelling calls the delete procedure even though no visit was opened, so the fault is met, and
// its message reaches the cashier.
TEST_F(PluginVisit, CancellingReportsAFailedCleanUp) {
  hospital.his.faults().Add({.matching = "qv_就诊登记记录_DELETE", .message = "记录被锁定"});

  EXPECT_FALSE(plugin.IdentifyCancel(1001, 450));
  EXPECT_THAT(boxes, ElementsAre(IsReport("取消就诊_YNZHYB", "记录被锁定")));
}

// No PreSettle comes first; RegistSwap goes through all six messages itself. Of the registration's
// 15 the fund pays 6, nothing is taken from the personal account, and the split is written back to
// the HIS.
TEST_F(PluginVisit, SettlesARegistrationInOneCall) {
  ASSERT_TRUE(Register());

  EXPECT_THAT(hospital.MessagesSent(), ElementsAre("2201", "2203", "2204", "2206", "1192", "2207"));
  EXPECT_EQ(Sent("2201")["begntime"], "2025-03-24 00:08:00");
  EXPECT_EQ(Sent("2207")["invono"], "700001");
  EXPECT_EQ(Sent("2207")["exp_content"]["acct_payamt"], "0");
  EXPECT_EQ(Visits(), (Table{{"1002", "Z01.700|实验室检查", "700001"}}));
  EXPECT_EQ(hospital.CallsOf("Qv_病人结算记录_Update"), (Table{{"700001", "统筹支付|6"}}));
  EXPECT_THAT(desk.Trace(), HasSubstr("]门诊挂号结算：结算方式：统筹支付|6\r\n-----"));
}

TEST_F(PluginVisit, ARegistrationUploadsItsChargedRowsInOrderForTheExecutingDoctor) {
  // Rows 1 to 3 qualify; row 2 belongs to payment 700002, which 费用补充记录 links to the registration.
  // Row 4 is left out for its 记录状态 of 0, rows 5 and 6 for their 附加标志 of 9, and row 7 because
  // 700003 is not linked.
  hospital.his.RunScript(
      "INSERT INTO 费用补充记录 VALUES (700001, 700002);"
      "INSERT INTO 门诊费用记录 (结帐ID, 序号, 记录状态, 附加标志, 付数, 数次, 实收金额) VALUES"
      "  (700001, 3, 1, 1, NULL, 2, 4), (700002, 2, 1, 0, 2, 3, 12), (700001, 4, 0, 0, 1, 1, 2),"
      "  (700001, 5, 1, 9, 1, 1, 2), (700002, 6, 1, 9, 1, 1, 2), (700003, 7, 1, 0, 1, 1, 2);"
      "UPDATE 门诊费用记录 SET NO = 'D0000001', 病人ID = 1002, 收费细目ID = 502, 收费类别 = '1', 标准单价 = 2,"
      "  登记时间 = sysdate() WHERE NO IS NULL;"
      "UPDATE 门诊费用记录 SET 开单人 = '吴内科', 开单部门ID = 11, 执行人 = '郑外科', 执行部门ID = 12;");

  ASSERT_TRUE(Register());

  Table uploaded;
  for (const Json& row : Sent("2204", "feedetail")) {
    uploaded.push_back({row["cnt"], row["det_item_fee_sumamt"]});
  }
  // The order follows 序号 across both payments. Row 2 counts 2 times 3, and row 3 counts 2 because
  // a NULL 付数 is taken as 1.
  EXPECT_EQ(uploaded, (Table{{"1.0000", "15.00"}, {"6.0000", "12.00"}, {"2.0000", "4.00"}}));
  EXPECT_EQ(Sent("2201")["dr_name"], "郑外科");
  EXPECT_EQ(Sent("2201")["dept_name"], "外科");
}

// Registration 1 has no rows, so RegistSwap succeeds with nothing to settle, and the first
// recorded component call shows which tables its query named.
TEST_F(PluginVisit, TheHisVersionChoosesWhereARegistrationsRowsAre) {
  const auto tables_read = [&] {
    desk.components.calls.clear();
    EXPECT_TRUE(plugin.RegistSwap(1, 450));
    std::string tables;
    for (const char* table : {"病人费用记录", "门诊费用记录", "费用补充记录"}) {
      if (desk.components.calls.at(0).find(table) != std::string::npos) tables += table;
    }
    return tables;
  };
  // The parts are compared as numbers: 10.4 lies before 10.26 and 10.100.0 after 10.34, where text
  // comparison would reverse both. From 10.26 the outpatient table is used and from 10.34 the
  // supplement as well, but 11.40 goes back to the first table.
  const Table cases = {
      {"10.25.9", "病人费用记录"},
      {"10.26", "门诊费用记录"},
      {"10.33", "门诊费用记录"},
      {"10.34", "门诊费用记录费用补充记录"},
      {"11.40", "病人费用记录"},
      {"10.4", "病人费用记录"},
      {"10.100.0", "门诊费用记录费用补充记录"},
  };
  for (const Texts& c : cases) {
    ASSERT_TRUE(InitAsVersion(c[0]));
    EXPECT_EQ(tables_read(), c[1]) << c[0];
  }

  // A version that cannot be read fails the initialisation and leaves the choice made for the
  // version before it in force.
  EXPECT_FALSE(InitAsVersion("9"));
  EXPECT_EQ(tables_read(), cases.back()[1]);
}

TEST_F(PluginVisit, AnInpatientIsRefusedAndAFreeRegistrationNeedsNothing) {
  hospital.his.RunScript("UPDATE 病人信息 SET 在院 = 1 WHERE 病人ID = 1002");
  EXPECT_FALSE(Register());

  // The patient is still in hospital, yet the registration now passes without a box: when there is
  // nothing to pay, the inpatient check does not apply.
  hospital.his.RunScript("UPDATE 门诊费用记录 SET 实收金额 = 0");
  EXPECT_TRUE(Register());

  EXPECT_THAT(boxes, ElementsAre(Box{"当前病人在院，不允许挂号！", 64, "琅岱信息"}));
  EXPECT_THAT(hospital.MessagesSent(), IsEmpty());
  EXPECT_THAT(hospital.ProceduresCalled(), IsEmpty());
}

TEST_F(PluginVisit, ARegistrationThatThePlatformRefusesIsNeitherWrittenBackNorCorrected) {
  for (const char* infno : {"2206", "2207"}) {
    hospital.platform.faults().Add({.matching = infno});
    EXPECT_FALSE(Register()) << infno;
  }
  EXPECT_THAT(hospital.CallsOf("Qv_病人结算记录_Update"), IsEmpty());
  // A refusal means that the platform settled nothing, so there is nothing to correct, unlike the
  // lost answer tested further down.
  EXPECT_THAT(hospital.MessagesSent(), Not(Contains("2601")));
  // Neither failed registration may leave a visit behind that the resident's next bill could
  // settle.
  ExpectSettlementRefused(700102);
}

TEST_F(PluginVisit, AFailedWriteBackRollsTheHisBackAndCorrectsThePlatform) {
  hospital.his.faults().Add({.matching = "Qv_病人结算记录_Update", .message = "结算记录已变"});
  // Runs whenever a box appears, and so proves that the correction was sent before the cashier was
  // asked to confirm anything.
  desk.dialogs.on_show = [&] { EXPECT_THAT(hospital.MessagesSent(), Contains("2601")); };

  EXPECT_FALSE(Register());

  EXPECT_THAT(boxes,
              ElementsAre(IsReport("门诊挂号_YNZHYB", "结算记录已变"), Box{"冲正成功。", 4096, "示例HIS"}));
  // The correction names the settlement it cancels by the ID of the 2207 message.
  EXPECT_EQ(Sent("2601")["omsgid"], hospital.LastRequest("2207")["msgid"]);
  EXPECT_THAT(hospital.platform.StandingSettlements(), IsEmpty());
  // InTransaction commits even after a failure, so the empty table shows that the plugin undid its
  // own writes.
  EXPECT_EQ(hospital.Scalar("select count(*) from 保险结算记录"), "0");
}

// The HIS ends its own transaction, but no box waits while the platform holds a settlement that the HIS
// will not keep. A settled split with a negative fund is no settlement that it keeps.
TEST_F(PluginVisit, ABillIsCorrectedBeforeAnyBox) {
  // Both cases leave a settlement on the platform. In the first the desk never sees the answer,
  // and in the second the answer arrives with a negative fund that the desk rejects.
  const struct {
    const char* bill;
    int32_t payment;
    std::function<void()> fail;
    std::string first_box;
  } cases[] = {
      {"A0000002", kEmployeesPayment,
       [&] {
         hospital.platform.faults().Add({Failure::kLostAnswer, "2207"});
       },
       "接口【2207】调用失败！"},
      {"A0000003", kResidentsPayment,
       [&] {
         hospital.EditAnswers("2207", [](Json& answer) { answer["output"]["setlinfo"]["oth_pay"] = -1; });
       },
       "错误模块：门诊结算_YNZHYB\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bill);
    ASSERT_TRUE(PreSettle(c.bill));
    c.fail();
    hospital.ClearJournals();
    boxes.clear();
    desk.dialogs.on_show = [&] { EXPECT_THAT(hospital.MessagesSent(), Contains("2601")); };

    EXPECT_FALSE(Settle(c.payment));

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_THAT(boxes.front().text, ::testing::StartsWith(c.first_box));
    EXPECT_EQ(boxes.back(), (Box{"冲正成功。", 4096, "示例HIS"}));
    EXPECT_THAT(boxes, Each(Property("OffersOnlyOk", &Box::OffersOnlyOk, true)));
    EXPECT_THAT(hospital.platform.StandingSettlements(), IsEmpty());
    EXPECT_EQ(hospital.Scalar("select count(*) from 保险结算记录"), "0");
    hospital.platform.faults().Clear();
    // Replaces the edit with one that changes nothing, so the next bill starts with plain answers.
    hospital.EditAnswers("2207", [](Json&) {});
  }
}

TEST_F(PluginVisit, ACallFromTheHostsMessageLoopIsRefusedAndDisturbsNothing) {
  // Calls the plugin again while RegistSwap is still working and lets the host handle its
  // messages. Some members refuse by raising and others by a report and false, but none may touch
  // the registration under way.
  desk.dialogs.on_pump = [&] {
    desk.dialogs.on_pump = nullptr;
    EXPECT_THROW(plugin.Identify(), Error);
    EXPECT_THROW(PreSettle("A0000002"), Error);
    EXPECT_THROW(plugin.ClinicSwap(kResidentsPayment, {}, 450, advance), Error);
    EXPECT_FALSE(plugin.IdentifyCancel(1002, 450));
    EXPECT_FALSE(plugin.RegistSwap(kResidentsRegistration, 450));
  };

  connection->Begin();
  // Stands for work that the HIS did earlier in the same transaction. Were a refused inner call to
  // roll back, this change would be lost and the check of 职业 below would fail.
  connection->Execute({u"update 病人信息 set 职业 = '已挂号' where 病人ID = 1002", {}});
  EXPECT_TRUE(plugin.RegistSwap(kResidentsRegistration, 450));
  connection->Commit();

  EXPECT_THAT(boxes, ElementsAre(IsReport("取消就诊_YNZHYB"), IsReport("门诊挂号_YNZHYB")));
  EXPECT_EQ(hospital.Scalar("select 职业 from 病人信息 where 病人ID = 1002"), "已挂号");
  EXPECT_EQ(Visits(), (Table{{"1002", "Z01.700|实验室检查", "700001"}}));
}

}  // namespace
}  // namespace brellin::test
