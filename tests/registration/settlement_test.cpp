// BDRGH002: what it checks, and how it keeps the platform and the HIS in step.
#include "registration_test.h"

namespace brellin::test {
namespace {

using testing::Each;
using testing::Property;

// The platform settled and was corrected, and the HIS holds nothing of the registration.
void ExpectCorrected(Scene& scene, const Table& locked) {
  // Exactly one correction must follow the settlement. The journal has to be emptied after the
  // quote, as Quoted() does, or the quote's own messages would fail this check.
  EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"1192", "2207", "2601"}));
  EXPECT_THAT(scene.hospital.platform.StandingSettlements(), IsEmpty());
  EXPECT_THAT(scene.Registrations(), IsEmpty());
  // Neither a settlement row nor a payment may remain, so the HIS must have rolled back whatever
  // it had booked before the failure.
  EXPECT_THAT(scene.hospital.Rows(
                  "Select 1 From 保险结算记录 Union All Select 1 From 病人预交记录 Where 病人ID = 1001"),
              IsEmpty());
  // The lock must be as it was after the quote: a scheduled number stays held, and a reservation
  // has none.
  EXPECT_EQ(scene.LockedNumbers(), locked);
}

// Adds the check that a refusal came before any lasting step: no ID drawn from a sequence, no
// procedure called and no message sent. It reads the journals, so they must be emptied after the
// quote.
class RegistrationSettlement : public RegistrationTest {
 protected:
  // Static and given its scene, because the tests that run through a table build a fresh Scene for
  // each case and do not use the fixture's own.
  static void ExpectNothingBegun(const Scene& scene) {
    EXPECT_THAT(scene.Statements(), Not(Contains(HasSubstr("Nextval"))));
    EXPECT_THAT(scene.hospital.ProceduresCalled(), IsEmpty());
    EXPECT_THAT(scene.hospital.MessagesSent(), IsEmpty());
  }
  void ExpectNothingBegun() const { ExpectNothingBegun(*this); }
};

TEST_F(RegistrationSettlement, SettlesWithThePlatformAndAnswersTheSettledFunds) {
  const Answer quote = Quoted();
  // The clock moves on four hours so that the time of the quote and the time of the registration
  // can be told apart in what follows.
  hospital.now = ToDateTime(u"2025-03-24 13:06:08");

  // "3.00" matches the quoted 3, so amounts are compared as numbers and not as text.
  const Answer answer = kiosk.Register(quote, {{"paymoney", "3.00"}, {"ybzf", "77"}});

  // sfrq carries the new time. The account balance is the one after settling: 500 - 3 = 497.
  EXPECT_EQ(Result(answer),
            (Texts{"ghxh=G0000001", "sjh=800001", "sfrq=20250324 13:06:08", "ghhx=1",
                   "bz=统筹支付|6||个人帐户|3", "jzdz=门诊楼二层", "ybzhye=497", "tcjj=6", "gbjj=0", "qybz=0",
                   "jmdb=0", "zgdb=0", "yljz=0", "qtjj=0", "grzh=3", "yyfd=0"}));
  EXPECT_EQ(hospital.MessagesSent(), (Texts{"1192", "2207"}));
  const Json data = hospital.LastRequest("2207")["input"]["data"];
  EXPECT_EQ(data["invono"], "800001");
  EXPECT_EQ(data["exp_content"]["acct_payamt"], "9");  // The quoted share, whatever the kiosk claims.
  // The visit keeps 09:05:07, the moment of the quote, and is tied to the registration by the same
  // 800001 that is answered as sjh.
  EXPECT_EQ(hospital.Rows("Select 结算时间, 结帐ID From 就诊登记记录"),
            (Table{{"2025-03-24 09:05:07", "800001"}}));
  EXPECT_THAT(kiosk.dialogs.boxes, IsEmpty());
}

TEST_F(RegistrationSettlement, SelfPayAnswersNoFunds) {
  // It takes schedule 102 because a second registration in one department on the same day would be
  // refused.
  kiosk.Register(Quoted({{"hm", "102"}}));  // Nothing of this one may show in the next answer.

  EXPECT_EQ(
      Result(kiosk.Register(Quoted(kSelfPay))),
      (Texts{"ghxh=G0000002", "sjh=800002", "sfrq=20250324 09:05:07", "ghhx=1", "bz=", "jzdz=门诊楼二层",
             "ybzhye=0", "tcjj=", "gbjj=", "qybz=", "jmdb=", "zgdb=", "yljz=", "qtjj=", "grzh=", "yyfd="}));
  EXPECT_THAT(hospital.MessagesSent(), IsEmpty());
}

TEST_F(RegistrationSettlement, AnInsuranceThatPaysNothingIsNotAskedToSettle) {
  // Without any fund in the answer the insurance's part is 0 and the patient pays the full 12. The
  // registration must then go through without a message to the platform.
  hospital.EditAnswers("2206", [](Json& answer) { answer["output"]["setlinfo"] = {{"medfee_sumamt", 12}}; });

  EXPECT_EQ(kiosk.Register(Quoted())["bz"], "");
  EXPECT_THAT(hospital.MessagesSent(), IsEmpty());
}

TEST_F(RegistrationSettlement, SelfPayMustAddUpToTheTotal) {
  // The self-pay road compares exactly: 12.001 against an advance of 12 is refused, although the
  // insured road lets a difference this small pass.
  EXPECT_THAT(kiosk.Register(Quoted({{"zfjsbz", "1"}, {"czksfbz", "1"}}), {{"zje", "12.001"}}),
              IsRefusal("传入总金额【12.001】与支付金额【12】不一致"));
  // An empty flag means self-pay here as well. The insured quote's remaining 3 then has to cover
  // the 12 alone, and it does not.
  EXPECT_THAT(kiosk.Register(Quoted(), {{"zfjsbz", ""}}), IsRefusal("传入总金额【12】与支付金额【3】不一致"));
  // A self-paid quote is held to its sum in the self-pay road's words.
  EXPECT_THAT(kiosk.Register(Quoted({{"zfjsbz", "1"}, {"price", "20"}}), {{"zje", "21"}}),
              IsRefusal("传入总金额【21】与支付金额【20】不一致"));
  EXPECT_THAT(Registrations(), IsEmpty());
}

// The total is booked as the registration's amount, so it must be the quoted one on either road, also when
// the request turns an insured quote into a self-paid registration.
TEST_F(RegistrationSettlement, OnlyTheQuotedTotalIsTaken) {
  // The insurance pays 9 of the 12, so at a price of 12.50 the patient's part is 3.5. The fifth
  // case sends 3.5 as both total and payment, which agree with each other as self-pay but not with
  // the quoted 12.50. A difference of 0.002 either way is refused and one of 0.0009 is taken.
  const Params schedule = {{"price", "12.50"}};
  const struct {
    Params quote;
    std::string quoted;
    Params payment;
    bool refused;
  } cases[] = {
      {schedule, "12.50", {{"zje", "1200"}}, true},
      {schedule, "12.50", {{"zje", "12.502"}}, true},
      {schedule, "12.50", {{"zje", "12.498"}}, true},
      {kReservation, "15", {{"zje", "12.5"}}, true},
      {schedule, "12.50", {{"zje", "3.5"}, {"paymoney", "3.5"}, {"zfjsbz", "1"}}, true},
      {schedule, "12.50", {{"zje", "12.5009"}}, false},
      {kReservation, "15", {{"zje", "15.00"}}, false},
  };
  for (const auto& c : cases) {
    const std::string& zje = c.payment["zje"];
    SCOPED_TRACE(zje);
    // A fresh hospital and kiosk for each case, so that no lock, quote or registration reaches the
    // next one.
    Scene scene;
    const Answer answer = scene.kiosk.Register(scene.Quoted(c.quote), c.payment);
    if (c.refused) {
      EXPECT_THAT(answer, IsRefusal("传入总金额【" + zje + "】与预结算金额【" + c.quoted + "】不一致"));
      ExpectNothingBegun(scene);
    } else {
      EXPECT_TRUE(answer.ok()) << answer;
    }
  }
}

TEST_F(RegistrationSettlement, RefusesInOrderBeforeAnIdIsDrawn) {
  // The advance covers the whole share of 3, so nothing is left for the channel and paymoney has
  // to be 0.
  const Answer quote = Quoted({{"czksfbz", "1"}});
  // The faults for the later checks are planted after the quote, since the quote itself needs a
  // sufficient balance.
  Script(
      "UPDATE 病人余额 SET 预交余额 = 2.99 WHERE 病人ID = 1001;"
      "DELETE FROM 医疗卡类别 WHERE ID = 315;"
      "UPDATE 临床出诊记录 SET 科室ID = 14 WHERE ID = 1021");

  // Each request also has the faults of those after it.
  Params request =
      RegistrationPaymentParams(quote, {{"paymoney", "0.010"}, {"czksfbz", "0"}, {"paytype", "3"}});
  // The changes add up: each call removes the fault just reported and keeps the rest, so the next
  // message shows which check comes next. Reordering these calls would break the chain.
  const auto answer_with = [&](const Params& changes) {
    return kiosk.Run("BDRGH002", request = request.With(changes));
  };
  EXPECT_THAT(answer_with({}), IsRefusal("结算时三方支付金额【0.010】不等于预结算应收金额【0】"));
  EXPECT_THAT(answer_with({{"paymoney", "0"}}),
              IsRefusal("结算时使用门诊预交款参数【0】不等于预结算时参数【1】"));
  EXPECT_THAT(answer_with({{"czksfbz", "1"}}),
              IsRefusal("结算时剩余门诊预交款【2.99】不满足预结算时金额【3】"));
  // Changing the patient gets past the balance check, and the unknown payment type is reported
  // next.
  EXPECT_THAT(answer_with({{"patid", "1002"}, {"jlid", "1021"}}), IsRefusal("无效的支付方式【3】！"));
  EXPECT_THAT(answer_with({{"paytype", "2"}}), IsRefusal("医疗卡类别未初始化结算方式！"));
  EXPECT_THAT(answer_with({{"paytype", "0"}}), IsRefusal("该病人已经在该科室挂号了1次,不能再挂号！"));
  // With the other schedule the department check passes as well. What remains is that patient 1002
  // was not the one quoted.
  EXPECT_THAT(answer_with({{"jlid", "1011"}}), IsRefusal(kNoPreSettlement));
  ExpectNothingBegun();
  // StartsWith looks at the oldest entry, the one for the first refusal.
  EXPECT_THAT(kiosk.ErrorLog(),
              StartsWith("出错对象：mdl挂号预算\r\n事件对象：qvOneCard_BDRGH002\r\n错误号：9999\r\n"
                         "错误描述：结算时三方支付金额【0.010】不等于预结算应收金额【0】,前一次SQL:"));

  // A balance equal to the quoted 3 is enough. The refusals above have neither used up the quote
  // nor drawn an ID, so it still registers, with the first number, 800001.
  Script("UPDATE 病人余额 SET 预交余额 = 3 WHERE 病人ID = 1001");
  EXPECT_EQ(kiosk.Register(quote)["sjh"], "800001");
}

// The patient asked for the advance payment, which is in debt: the quote takes nothing of it, and the
// channel pays the patient's share.
TEST_F(RegistrationSettlement, APatientInDebtPaysThroughTheChannel) {
  Script("UPDATE 病人余额 SET 预交余额 = -10 WHERE 病人ID = 1001");
  const Answer quote = Quoted({{"czksfbz", "1"}});
  // Asserted, because the rest proves nothing unless the quote left the advance alone.
  ASSERT_EQ(quote["zhzf"], "0");

  const Answer answer = kiosk.Register(quote);
  EXPECT_TRUE(answer.ok()) << answer;
  // The debt must be neither paid off nor increased by the registration.
  EXPECT_EQ(hospital.Scalar("Select 预交余额 From 病人余额 Where 病人ID = 1001"), "-10");
}

TEST_F(RegistrationSettlement, BadInputRegistersNothing) {
  const Answer quote = Quoted();

  // Each entry spoils one field of a request that is otherwise good. A comma matters in
  // particular: the payment is passed on as a list separated by commas, so "3,现金" would add a
  // field to it.
  for (const Params& bad : std::vector<Params>{{{"patid", "1001x"}},
                                               {{"hx", "1,2"}},
                                               {{"hx", "99"}},
                                               {{"hx", ""}},
                                               {{"jlid", "1011)"}},
                                               {{"zje", "12元"}},
                                               {{"zje", ""}},
                                               {{"paymoney", "3,现金"}}}) {
    EXPECT_EQ(kiosk.Register(quote, bad).code, "1") << bad.ToXml();
  }
  for (const char* name : {"patid", "ghxh", "hx", "hm", "jlid", "zje", "ybzf", "ysje", "paytype", "paymoney",
                           "paylsh", "ptlsh", "paytime", "czksfbz", "zfjsbz"}) {
    EXPECT_EQ(kiosk.Run("BDRGH002", RegistrationPaymentParams(quote).Without(name)).code, "1") << name;
  }
  // One check for both loops: no bad or missing field may have led to an ID, a procedure or a
  // message.
  ExpectNothingBegun();
}

TEST_F(RegistrationSettlement, OnlyALiveRegistrationInTheDepartmentOnTheClinicsDayStandsInTheWay) {
  // The clinic is on 2025-03-25 in department 11. The day runs from 00:00:00 up to, but not
  // including, the next midnight. The other rows differ in one column each: department, status,
  // kind of record or patient.
  const struct {
    const char* earlier;  // 病人ID, 记录性质, 记录状态, 执行部门ID, 发生时间
    bool refused;
  } cases[] = {
      {"1001, 1, 1, 11, '2025-03-25 00:00:00'", true},  {"1001, 1, 1, 11, '2025-03-25 23:59:59'", true},
      {"1001, 1, 1, 11, '2025-03-24 23:59:59'", false}, {"1001, 1, 1, 11, '2025-03-26 00:00:00'", false},
      {"1001, 1, 1, 12, '2025-03-25 08:00:00'", false}, {"1001, 1, 3, 11, '2025-03-25 08:00:00'", false},
      {"1001, 2, 1, 11, '2025-03-25 08:00:00'", false}, {"1002, 1, 1, 11, '2025-03-25 08:00:00'", false},
  };
  for (const auto& c : cases) {
    // Clearing the table also removes the registration that an accepted case before has made,
    // which would otherwise block the next one.
    Script(
        std::string("DELETE FROM 病人挂号记录;"
                    "INSERT INTO 病人挂号记录 (病人ID, 记录性质, 记录状态, 执行部门ID, 发生时间) VALUES (") +
        c.earlier + ")");
    EXPECT_EQ(kiosk.Register(Quoted({{"sj", "2025-03-25"}, {"zfjsbz", "1"}})).message,
              c.refused ? "该病人已经在该科室挂号了1次,不能再挂号！" : "")
        << c.earlier;
  }
}

TEST_F(RegistrationSettlement, NothingIsRegisteredWithoutAPreSettlement) {
  const Answer elsewhere = Quoted(kSelfPay);

  // The quote is remembered by the kiosk and not by the hospital, so a second kiosk does not know
  // it. The zeros and the empty flag match a kiosk that has quoted nothing, which lets the request
  // pass the comparisons and reach this check.
  EXPECT_THAT(Kiosk(hospital).Register(elsewhere, {{"zje", "0"}, {"paymoney", "0"}, {"czksfbz", ""}}),
              IsRefusal(kNoPreSettlement));
  ExpectNothingBegun();
}

TEST_F(RegistrationSettlement, RegistersOnlyTheNumberOrTheReservationThatWasQuoted) {
  // Each case changes one thing that names the quoted number: its position, record, schedule or
  // reservation. quoted is the registration that the unchanged request must give afterwards.
  const struct {
    Params quote, other;
    std::string quoted;
  } cases[] = {
      {{}, {{"hx", "2"}}, "G0000001"},
      {{}, {{"jlid", "1012"}}, "G0000001"},
      {{}, {{"hm", "102"}}, "G0000001"},
      {{}, {{"ghxh", "R0000003"}}, "G0000001"},
      {kReservation, {{"ghxh", "R0000003"}}, "R0000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.other.ToXml());
    Scene scene;
    // The patient has also reserved the third number of the reservation's clinic.
    scene.Script(
        "INSERT INTO 病人挂号记录 (NO, 记录性质, 记录状态, 预约, 病人ID, 门诊号, 姓名, 性别, 年龄, 医疗付款方式,"
        "                          号别, 号序, 出诊记录ID, 诊室, 执行部门ID, 发生时间)"
        " SELECT 'R0000003', 记录性质, 记录状态, 预约, 病人ID, 门诊号, 姓名, 性别, 年龄, 医疗付款方式, 号别, 3,"
        "        出诊记录ID, 诊室, 执行部门ID, 发生时间 FROM 病人挂号记录 WHERE NO = 'R0000001';"
        "INSERT INTO 门诊费用记录 (记录性质, 记录状态, NO, 序号, 病人ID, 收费类别, 收费细目ID, 收入项目ID, 付数,"
        "                          数次, 实收金额, 开单部门ID, 开单人, 执行部门ID, 登记时间, 结帐ID, 结帐金额)"
        " SELECT 记录性质, 记录状态, 'R0000003', 序号, 病人ID, 收费类别, 收费细目ID, 收入项目ID, 付数, 数次,"
        "        实收金额, 开单部门ID, 开单人, 执行部门ID, 登记时间, 600003, 结帐金额"
        " FROM 门诊费用记录 WHERE NO = 'R0000001';"
        "UPDATE 临床出诊序号控制 SET 挂号状态 = 2 WHERE 记录ID = 1031 AND 序号 = 3");
    const Answer quote = scene.Quoted(c.quote);
    const Table locked = scene.LockedNumbers();

    EXPECT_THAT(scene.kiosk.Register(quote, c.other), IsRefusal(kNoPreSettlement));
    ExpectNothingBegun(scene);
    // The refusal must not release the quoted number, or another patient could take it before the
    // right request comes.
    EXPECT_EQ(scene.LockedNumbers(), locked);

    // The same quote still works, so a mismatch does not use it up.
    EXPECT_TRUE(scene.kiosk.Register(quote).ok());
    EXPECT_EQ(scene.Registrations(), Table{{c.quoted}});
    // A successful registration ends the temporary lock.
    EXPECT_THAT(scene.LockedNumbers(), IsEmpty());
  }
}

TEST_F(RegistrationSettlement, APreSettlementServesOnce) {
  for (const char* zfjsbz : {"0", "1"}) {
    Scene scene;
    const Answer quote = scene.Quoted({{"zfjsbz", zfjsbz}});
    ASSERT_TRUE(scene.kiosk.Register(quote).ok());

    // Another schedule is named so that the department check does not refuse first and hide the
    // one meant here.
    EXPECT_THAT(scene.kiosk.Register(quote, {{"hm", "102"}, {"jlid", "1021"}}), IsRefusal(kNoPreSettlement));
    EXPECT_THAT(scene.Registrations(), SizeIs(1));
  }
}

TEST_F(RegistrationSettlement, AFailedPreSettlementVoidsTheOneBefore) {
  const Answer quote = Quoted(kSelfPay);
  // An empty patid is refused before anything is locked or sent, yet even this must void the
  // earlier quote. Otherwise a kiosk could register what its last answer did not offer.
  kiosk.QuoteRegistration({{"patid", ""}});

  EXPECT_THAT(kiosk.Register(quote), IsRefusal(kNoPreSettlement));
  ExpectNothingBegun();
}

// A quote for bills opens an insured visit of its own, which replaces the one the registration
// would settle. A self-paid quote relies on no visit and so survives.
TEST_F(RegistrationSettlement, ABillsVisitInBetweenVoidsAnInsuredPreSettlementOnly) {
  const Answer insured = Quoted();
  ASSERT_TRUE(kiosk.QuoteBills().ok());
  Forget();
  EXPECT_THAT(kiosk.Register(insured), IsRefusal(kNoPreSettlement));
  ExpectNothingBegun();

  const Answer self_paid = Quoted(kSelfPay);
  hospital.now = hospital.now.PlusSeconds(1);
  ASSERT_TRUE(kiosk.QuoteBills().ok());
  EXPECT_TRUE(kiosk.Register(self_paid).ok());
}

TEST_F(RegistrationSettlement, AFailureBeforeThePlatformSettlesNeedsNoCorrectionAndMayBeTriedAgain) {
  // Four places where it can fail before the platform holds a settlement: the HIS's check, the
  // HIS's record made ahead of the settlement, the message 1192 and a refused 2207. None may lead
  // to a 2601. The check's message is shown without its [TARVEX] marks, and 1192 is sent a second
  // time before the registration gives up.
  const struct {
    bool on_platform;
    FaultRule fault;
    std::string message;
    Texts sent;
  } cases[] = {
      {false, {.matching = "Zzj_check", .message = "[TARVEX]该号已停诊[TARVEX]"}, "该号已停诊", {}},
      {false, {.matching = "YN_平台结算异常_Insert"}, kSettlementFailed, {"1192"}},
      {true, {.matching = "1192", .count = 2}, kSettlementFailed, {"1192", "1192"}},
      {true, {.matching = "2207"}, kSettlementFailed, {"1192", "2207"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault.matching);
    Scene scene;
    const Answer quote = scene.Quoted();
    (c.on_platform ? scene.hospital.platform.faults() : scene.hospital.his.faults()).Add(c.fault);

    EXPECT_THAT(scene.kiosk.Register(quote), IsRefusal(c.message));
    EXPECT_EQ(scene.hospital.MessagesSent(), c.sent);
    // A transaction left open would keep its locks and take in the next attempt's work.
    EXPECT_FALSE(scene.hospital.his.HasOpenTransaction());

    // The fault is spent by now, and the same quote must register exactly once.
    EXPECT_TRUE(scene.kiosk.Register(quote).ok());
    EXPECT_THAT(scene.Registrations(), SizeIs(1));
  }
}

TEST_F(RegistrationSettlement, ASettlementThatThePlatformMayHoldIsCorrectedOnceAndForAll) {
  // After a lost or unreadable answer the kiosk cannot know whether the platform settled, so it
  // has to correct. In the other cases the platform did settle and the HIS failed later, as late
  // as the commit. The rule with .first = 2 aims at the procedure's second call, which books the
  // payment after the first has booked the registration.
  const struct {
    Params road;
    bool on_platform;
    FaultRule fault;
    std::string first_box;
  } cases[] = {
      {{}, true, {Failure::kLostAnswer, "2207"}, "接口【2207】调用失败！"},
      {{}, true, {Failure::kGarbage, "2207"}, "接口【2207】调用失败！"},
      {{}, false, {.matching = "qv_就诊登记记录_结束"}, "错误模块：门诊结算_YNZHYB_挂号\r\n"},
      {{}, false, {.matching = "qv_三方机构挂号_zzj_Insert", .first = 2}, "冲正成功。"},
      {{}, false, {.matching = "COMMIT"}, "冲正成功。"},
      {kReservation, false, {.matching = "Qv_病人挂号汇总_Update"}, "冲正成功。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault.matching);
    Scene scene;
    const Answer quote = scene.Quoted(c.road);
    const Table locked = scene.LockedNumbers();
    (c.on_platform ? scene.hospital.platform.faults() : scene.hospital.his.faults()).Add(c.fault);

    EXPECT_EQ(scene.kiosk.Register(quote).code, "1");
    EXPECT_THAT(scene.kiosk.dialogs.Texts().at(0), StartsWith(c.first_box));
    // The boxes only inform. Whether to correct must not depend on a choice at the kiosk.
    EXPECT_THAT(scene.kiosk.dialogs.boxes, Each(Property("OffersOnlyOk", &Box::OffersOnlyOk, true)));
    // The quote is used up here, unlike after an earlier failure, because its visit has been
    // settled and corrected. The check below also shows that this second attempt sent nothing.
    EXPECT_THAT(scene.kiosk.Register(quote), IsRefusal(kNoPreSettlement));

    ExpectCorrected(scene, locked);
  }
}

TEST_F(RegistrationSettlement, ALostDatabaseDoesNotStopTheCorrectionAndARefusedOneIsLogged) {
  const Answer quote = Quoted();
  // The connection goes after the platform has settled and just before the HIS books the
  // registration, so the correction has to work without the database.
  Before("qv_三方机构挂号_zzj_Insert", [&] { hospital.his.DropConnections(); });
  hospital.platform.faults().Add({.matching = "2601"});

  EXPECT_EQ(kiosk.Register(quote).code, "1");

  EXPECT_EQ(hospital.MessagesSent(), (Texts{"1192", "2207", "2601"}));
  // With the correction refused the settlement still stands on the platform, and the database
  // cannot record it. The log must therefore hold the four keys that identify it.
  const standin::Settlement& held = hospital.platform.settlements().at(0);
  for (const std::string& key : {held.msgid, held.psn_no, held.mdtrt_id, held.setl_id}) {
    EXPECT_THAT(kiosk.ErrorLog(), HasSubstr(key));
  }
}

TEST_F(RegistrationSettlement, TheHisCancelsAVisitOnlyWhileThePlatformDoesNotHoldItSettled) {
  // The visit's record may be deleted only once the correction has succeeded. If the platform
  // still holds the settlement, the record has to stay, as after a normal registration.
  const struct {
    const char* what;
    bool his_fails, correction_fails, cleans_up;
  } cases[] = {{"settled", false, false, false},
               {"corrected", true, false, true},
               {"not corrected", true, true, false}};
  for (const auto& c : cases) {
    Scene scene;
    if (c.his_fails) scene.hospital.his.faults().Add({.matching = "Qv_YN_平台结算信息_Modify"});
    if (c.correction_fails) scene.hospital.platform.faults().Add({.matching = "2601"});
    scene.kiosk.Register(scene.Quoted());
    // Empties the journals so that only the calls made by IdentifyCancel are counted.
    scene.Forget();

    scene.kiosk.library.plugin().IdentifyCancel(1001, 450);

    EXPECT_EQ(scene.hospital.CallsOf("qv_就诊登记记录_DELETE").size(), c.cleans_up ? 1u : 0u) << c.what;
  }
}

TEST_F(RegistrationSettlement, TracesTheInsuredRoad) {
  // The kiosk's ybzf only shows up in the trace, as 12.5: the unit and the digits beyond four
  // decimals are gone. The other amounts come from the quote and the settlement.
  kiosk.Register(Quoted(), {{"ybzf", "12.50004元"}});

  // The order matters: the check before registering comes ahead of the settlement, and the booking
  // in the HIS after it. The same procedure runs twice, for the registration and then for the
  // payment. 【参数记录】 joins its values without separators, starting with 1011, G0000001 and the
  // time.
  EXPECT_THAT(
      TraceLines(),
      ElementsAre("【结算方式】：微信", "bln预约：False", StartsWith("【获取当日本科室挂号数sql】：Select"),
                  "【获取当日本科室挂号数】：0", "【获取结账id】：800001", "【获取单据号】：G0000001",
                  StartsWith("【获取费别】：普通|Select"), "【获取发生时间】：2025-03-24 08:00:00",
                  "【机器名】：KIOSK-01", "【参数记录】：1011G00000012025-03-24 08:00:0012800001KIOSK-011011",
                  StartsWith("【挂号前检查】：Qvmx_三方机构挂号_Zzj_check(3,1001,"), "【88881】：通过",
                  "【88882】：通过", "【88883】：12.5", "【88888】：通过", "【88889】：通过",
                  "【88890】：通过", StartsWith("【12171611：】入参：{"),
                  StartsWith("【12171611：保存结算信息】入参：{"), "【结算后账户余额1】：497",
                  "【结算后账户余额2】：497", "【12171611：出参信息】入参：统筹支付|6||个人帐户|3",
                  "【获取发生时间】：2025-03-24 08:00:00",
                  StartsWith("【产生挂号记录和费用记录】：qv_三方机构挂号_zzj_Insert(3,"),
                  "【产生挂号记录和费用记录】：开始", "【产生挂号记录和费用记录】：成功",
                  "【结算方式】：微信,3,,1,", StartsWith("【产生预交记录】：qv_三方机构挂号_zzj_Insert(3,"),
                  "【产生预交记录】：成功", "【就诊地址】：门诊楼二层", "【挂号结算出参】：<response>"));
}

// The patient has paid the quoted 3 of 12: the pooled fund was to pay 6 and the account 3. A settlement of
// another split is not booked, on either road, and is corrected; the patient may quote again.
TEST_F(RegistrationSettlement, ASettlementOfAnotherSplitThanQuotedIsCorrected) {
  // The third case keeps the sum at 7 - 1 + 3 = 9, as quoted, and must still be refused. So the
  // funds are compared one by one, and a matching total is not enough.
  const struct {
    Params road;
    Json setlinfo;
  } cases[] = {
      {{}, {{"hifp_pay", 3}}},
      {kReservation, {{"acct_pay", 5}}},
      {{}, {{"hifp_pay", 7}, {"oth_pay", -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setlinfo.dump());
    Scene scene;
    const Answer quote = scene.Quoted(c.road);
    const Table locked = scene.LockedNumbers();
    scene.hospital.EditAnswers("2207",
                               [&](Json& answer) { answer["output"]["setlinfo"].update(c.setlinfo); });

    EXPECT_THAT(scene.kiosk.Register(quote), IsRefusal(kSettlementFailed));

    ExpectCorrected(scene, locked);

    // Puts an edit that changes nothing in place of the one above, so the platform answers
    // normally again. The used quote is void, hence the new one.
    scene.hospital.EditAnswers("2207", [](Json&) {});
    EXPECT_TRUE(scene.kiosk.Register(scene.Quoted(c.road)).ok());
  }
}

}  // namespace
}  // namespace brellin::test
