// What BDRGH002 hands to the HIS's procedures, for a new registration and for a reservation.
#include "registration_test.h"

namespace brellin::test {
namespace {

const std::string kInsert = "qv_三方机构挂号_zzj_Insert";
const std::string kReceive = "Qv_预约挂号接收_Insert";
const std::string kUpdateFunds = "qv_病人结算记录_update";
const std::string kNone = "NULL";

class RegistrationWriteBack : public RegistrationTest {
 protected:
  // Some arguments of a procedure's last call, counted from 1.
  Texts Arguments(const std::string& procedure, std::initializer_list<size_t> positions) const {
    const Table calls = TypedCallsOf(procedure);
    Texts arguments;
    for (const size_t position : positions) arguments.push_back(calls.at(calls.size() - 1).at(position - 1));
    return arguments;
  }

  Table Payments() {
    return hospital.Rows(
        "Select 结帐ID, 结算方式, 金额 From 病人预交记录 Where 病人ID = 1001 Order By 金额, ID");
  }
};

TEST_F(RegistrationWriteBack, ANewRegistrationIsCheckedThenWrittenThenPaid) {
  Script("UPDATE 临床出诊序号控制 SET 挂号状态 = 1 WHERE 记录ID = 1011 AND 序号 < 4");

  kiosk.Register(Quoted());

  // clang-format off
  const Texts expected = {
      "3", "1001", "'101'", "4", "'G0000001'",
      kNone, kNone, kNone, "[2025-03-24 08:30:00]", "[2025-03-24 09:05:07]",
      "'澄岳信息科技有限公司'", "12", kNone, kNone, kNone,
      kNone, kNone, kNone, kNone, kNone,
      "1", "800001", "0", kNone, kNone,
      kNone, "1", "'普通'", kNone, "'KIOSK-01'",
      "1", "0", "1011", "0", kNone,
      "1", "0"};
  // clang-format on
  Texts payment = expected;
  payment[7 - 1] = "'微信,3,,1,'";
  payment[15 - 1] = "'PAY-1'";
  payment[19 - 1] = "315";
  payment[24 - 1] = "'统筹支付|6||个人帐户|3'";
  payment[37 - 1] = "1";
  EXPECT_EQ(TypedCallsOf("Qvmx_三方机构挂号_Zzj_check"), Table{expected});
  EXPECT_EQ(TypedCallsOf(kInsert), (Table{expected, payment}));
  EXPECT_EQ(Registrations(), Table{{"G0000001"}});
  EXPECT_EQ(Payments(),
            (Table{{"800001", "个人帐户", "3"}, {"800001", "微信", "3"}, {"800001", "统筹支付", "6"}}));
}

TEST_F(RegistrationWriteBack, ThePaymentTypeChoosesMethodAndCardType) {
  Script("UPDATE 医疗卡类别 SET 结算方式 = '银联' WHERE ID = 314");
  const struct {
    const char *paytype, *paylsh;
    Texts arguments;
  } cases[] = {
      {"0", "", {"'自助扫码结算,12,,1,'", kNone, "314", "''"}},
      {"1", "a',b", {"'支付宝,12,,1,'", "'a',b'", "316", "''"}},
      {"2", "W", {"'微信,12,,1,'", "'W'", "315", "''"}},
      {"4", "U", {"'银联,12,,1,'", "'U'", "314", "''"}},
  };
  for (const auto& c : cases) {
    Script("DELETE FROM 病人挂号记录");
    kiosk.Register(Quoted(kSelfPay), {{"paytype", c.paytype}, {"paylsh", c.paylsh}});
    EXPECT_EQ(Arguments(kInsert, {7, 15, 19, 24}), c.arguments);
  }
}

TEST_F(RegistrationWriteBack, AnExpiredFeeCategoryAndAMissingAddressHaveDefaults) {
  Script(
      "UPDATE 费别 SET 有效结束 = '2024-12-31 00:00:00' WHERE 名称 = '普通'; UPDATE 部门表 SET 位置 = NULL, 就诊地址 = NULL");

  EXPECT_EQ(kiosk.Register(Quoted(kSelfPay))["jzdz"], "无");
  EXPECT_EQ(Arguments(kInsert, {28}), Texts{"'普通门诊'"});
  EXPECT_EQ(kiosk.Register(Quoted(kReservation))["jzdz"], "");
}

TEST_F(RegistrationWriteBack, SomebodyElsesReservationNumberMakesANewRegistration) {
  EXPECT_EQ(kiosk.Register(Quoted(kSelfPay), {{"ghxh", "R0000002"}})["ghxh"], "G0000001");
  EXPECT_THAT(TypedCallsOf(kReceive), IsEmpty());
}

TEST_F(RegistrationWriteBack, AnInsuredReservationKeepsItsOwnSettlementIdWhileThePlatformGetsANewOne) {
  const Answer answer = kiosk.Register(Quoted(kReservation));

  EXPECT_THAT(Result(answer),
              testing::IsSupersetOf({"ghxh=R0000001", "sjh=600001", "sfrq=20250324 09:05:07", "ghhx=1",
                                     "bz=统筹支付|7.5||个人帐户|3.75", "jzdz=门诊楼四层中医诊区"}));
  EXPECT_EQ(hospital.platform.settlements().at(0).invono, "800001");
  EXPECT_EQ(hospital.Scalar("Select 记录ID From 保险结算记录"), "800001");
  // clang-format off
  EXPECT_EQ(TypedCallsOf(kReceive), (Table{{
      "'R0000001'", kNone, kNone, "600001", "'中医一诊室'",
      "1001", "20001", "'张示例'", "'男'", "'44岁'",
      "'城镇职工基本医疗保险'", "'普通'", "'微信'", "15", "0",
      "0", "[2025-03-24 00:00:00]", "'Z001'", "'自助机'", "[2025-03-24 00:06:00]",
      "315", kNone, kNone, kNone, "'PAY-1'",
      kNone, kNone, kNone, kNone, kNone,
      kNone, kNone, kNone, kNone}}));
  // clang-format on
  EXPECT_EQ(TypedCallsOf(kUpdateFunds), (Table{{"600001", "'统筹支付|7.5||个人帐户|3.75'", "0", "'微信'", "0",
                                                "315", kNone, kNone, "'PAY-1'", "'600001'"}}));
  EXPECT_EQ(TypedCallsOf("Qv_病人挂号汇总_Update"),
            (Table{{"'冯中医'", "'9005'", "504", "13", "[2025-03-24 00:00:00]", "2", "103", "1"}}));
  EXPECT_EQ(
      Payments(),
      (Table{{"600001", "微信", "3.75"}, {"600001", "个人帐户", "3.75"}, {"600001", "统筹支付", "7.5"}}));
}

TEST_F(RegistrationWriteBack, WithTheAdvanceAReservationsFundsTakeTheShortCall) {
  kiosk.Register(Quoted({{"yyxh", "R0000001"}, {"czksfbz", "1"}}));

  EXPECT_EQ(Arguments(kReceive, {14, 15}), (Texts{"11.25", "3.75"}));
  EXPECT_EQ(TypedCallsOf(kUpdateFunds),
            (Table{{"600001", "'统筹支付|7.5||个人帐户|3.75'", "0", kNone, "1"}}));
  EXPECT_EQ(hospital.Scalar("Select 预交余额 From 病人余额 Where 病人ID = 1001"), "196.25");
}

TEST_F(RegistrationWriteBack, AReservationIsNeverBookedWithNegativeCash) {
  // Funds that take 1 away would leave the advance 16 of the 15 to pay, and the cash -1. No settlement books
  // such a quote: the platform settles no negative fund.
  hospital.EditAnswers("2206", [](Json& answer) {
    answer["output"]["setlinfo"] = {{"medfee_sumamt", 15}, {"oth_pay", -1}};
  });
  EXPECT_THAT(kiosk.Register(Quoted({{"yyxh", "R0000001"}, {"czksfbz", "1"}})), IsRefusal(kSettlementFailed));

  EXPECT_THAT(hospital.CallsOf(kReceive), IsEmpty());
  EXPECT_THAT(hospital.platform.StandingSettlements(), IsEmpty());
}

TEST_F(RegistrationWriteBack, ASelfPaidReservationUpdatesNoFunds) {
  kiosk.Register(Quoted({{"yyxh", "R0000001"}, {"zfjsbz", "1"}}));

  EXPECT_EQ(hospital.ProceduresCalled(),
            (Texts{"Qvmx_三方机构挂号_Zzj_check", kReceive, "Qv_病人挂号汇总_Update"}));
  EXPECT_EQ(Payments(), (Table{{"600001", "微信", "15"}}));
}

TEST_F(RegistrationWriteBack, AReservationThatLostItsFeeRowsOrItsScheduleIsNotReceived) {
  for (const char* loss : {"DELETE FROM 门诊费用记录", "DELETE FROM 临床出诊号源"}) {
    Scene scene;
    const Answer quote = scene.Quoted({{"yyxh", "R0000001"}, {"zfjsbz", "1"}});
    scene.Script(loss);

    EXPECT_EQ(scene.kiosk.Register(quote).code, "1") << loss;
    EXPECT_THAT(scene.Registrations(), IsEmpty());
  }
}

}  // namespace
}  // namespace brellin::test
