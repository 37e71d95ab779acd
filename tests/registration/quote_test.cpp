// BDRGH001: its answer, its prices and its refusals.
#include "registration_test.h"

namespace brellin::test {
namespace {

using RegistrationQuote = RegistrationTest;

// The insured road sends the platform four messages and locks the next free number. Of the total
// of 12 the insurance pays 6 from the pooled fund and 3 from the personal account, so ybzf is 9
// and the patient's part is 12 - 9 = 3.
TEST_F(RegistrationQuote, AnswersAnInsuredPatientWithNumberAndFundSplit) {
  const Answer quote = kiosk.QuoteRegistration();

  EXPECT_EQ(
      Result(quote),
      (Texts{"hm=101", "hx=1",       "jlid=1011", "zje=12",      "zfje=3",   "ybzf=9",
             "yhje=0", "zhzf=0",     "ysje=3",    "bz=医保报销", "ybzhzf=3", "ybcc=统筹支付;6;0|个人帐户;3;0",
             "ghxh=",  "ybzhye=500", "tcjj=6",    "gbjj=0",      "qybz=0",   "jmdb=0",
             "zgdb=0", "yljz=0",     "qtjj=0",    "grzh=3",      "yyfd=0"}));
  EXPECT_EQ(hospital.MessagesSent(), (Texts{"2201", "2203", "2204", "2206"}));
  // A quote that succeeds must not open a message box.
  EXPECT_THAT(kiosk.dialogs.boxes, IsEmpty());
}

// Amounts are kept to four decimals, so 3.14159 shows as 3.1416. The funds up to the account add
// up to 3.1416 + 0.1 + 0.2 + 0.3 + 0.4 + 0.5 - 1.2 + 0.7 = 4.1416, and the patient's part is 12 -
// 4.1416 = 7.8584, given as 7.86. hosp_part_amt is listed in ybcc but left out of that sum. One
// amount comes as text and one is negative, because both forms must be read.
TEST_F(RegistrationQuote, EveryFundButTheHospitalsShareLowersThePatientsPart) {
  hospital.EditAnswers("2206", [](Json& answer) {
    answer["output"]["setlinfo"].update({{"hifp_pay", 3.14159},
                                         {"cvlserv_pay", 0.1},
                                         {"hifes_pay", 0.2},
                                         {"hifmi_pay", 0.3},
                                         {"hifob_pay", 0.4},
                                         {"maf_pay", "0.5"},
                                         {"oth_pay", -1.2},
                                         {"acct_pay", 0.7},
                                         {"hosp_part_amt", 0.8},
                                         {"balc", 0.9}});
  });

  EXPECT_EQ(
      Result(kiosk.QuoteRegistration()),
      (Texts{
          "hm=101",
          "hx=1",
          "jlid=1011",
          "zje=12",
          "zfje=7.86",
          "ybzf=4.1416",
          "yhje=0",
          "zhzf=0",
          "ysje=7.86",
          "bz=医保报销",
          "ybzhzf=0.7",
          "ybcc=统筹支付;3.1416;0|公补基金;0.1;0|企业补助;0.2;0|居民大病;0.3;0|职工大病;0.4;0|医疗救助;0.5;0|其他基金;-1.2;0|个人帐户;0.7;0|医院负担;0.8;0",
          "ghxh=",
          "ybzhye=0.9",
          "tcjj=3.1416",
          "gbjj=0.1",
          "qybz=0.2",
          "jmdb=0.3",
          "zgdb=0.4",
          "yljz=0.5",
          "qtjj=-1.2",
          "grzh=0.7",
          "yyfd=0.8"}));
}

// The platform's answer is cut down to the total alone. Absent funds then count as zero and the
// patient owes the full 12. The personal account keeps its entry in ybcc even at zero, while the
// other funds are dropped from the list.
TEST_F(RegistrationQuote, MissingFundsCountAsNothing) {
  hospital.EditAnswers("2206", [](Json& answer) { answer["output"]["setlinfo"] = {{"medfee_sumamt", 12}}; });

  const Answer quote = kiosk.QuoteRegistration();

  EXPECT_EQ(quote["ybcc"], "个人帐户;0;0");
  EXPECT_EQ(quote["ybzf"], "0");
  EXPECT_EQ(quote["ysje"], "12");
}

TEST_F(RegistrationQuote, TheTotalIsTheKiosksPriceWhileThePlatformGetsTheHospitals) {
  // The insurance still pays 9, worked out on the hospital's 12, so the share is 20.1250 - 9 =
  // 11.125 before rounding. zje returns the kiosk's text with its trailing zeros.
  const Answer quote = kiosk.QuoteRegistration({{"price", "20.1250"}});

  EXPECT_EQ(quote["zje"], "20.1250");
  EXPECT_EQ(quote["zfje"], "11.12");  // Half a cent goes to the even neighbour.
  EXPECT_EQ(hospital.LastRequest("2206")["input"]["data"]["medfee_sumamt"], "12");
}

TEST_F(RegistrationQuote, AnyFlagButZeroMeansSelfPay) {
  Quoted();  // Nothing of this one may show in the next answers.
  // The insured quote above holds number 1, so the self-paid ones get 2, 3 and 4: every pass locks
  // a further number.
  int number = 1;
  for (const char* flag : {"1", "", "00"}) {
    // zje and zfje keep the request's "12.50", while ysje is a computed amount and loses the zero.
    // The fund tags are present but empty, which tells self-pay from an insurance that pays zero.
    EXPECT_EQ(Result(kiosk.QuoteRegistration({{"zfjsbz", flag}, {"price", "12.50"}})),
              (Texts{"hm=101",     "hx=" + std::to_string(++number),
                     "jlid=1011",  "zje=12.50",
                     "zfje=12.50", "ybzf=0",
                     "yhje=0",     "zhzf=0",
                     "ysje=12.5",  "bz=全自费",
                     "ybzhzf=0",   "ybcc=",
                     "ghxh=",      "ybzhye=",
                     "tcjj=",      "gbjj=",
                     "qybz=",      "jmdb=",
                     "zgdb=",      "yljz=",
                     "qtjj=",      "grzh=",
                     "yyfd="}));
  }
  // Quoted() has emptied the journal, so its own four messages do not count here.
  EXPECT_THAT(hospital.MessagesSent(), IsEmpty());
}

TEST_F(RegistrationQuote, AReservationCostsItsOwnFeeAndLocksNothing) {
  // With a reservation the schedule fields are not needed: a clinic that does not exist and an
  // empty date do no harm. The insurance pays 11.25 of 15, the same three quarters as 9 of 12,
  // which leaves 3.75.
  const Answer quote = kiosk.QuoteRegistration({{"yyxh", "R0000001"}, {"hm", "no such"}, {"sj", ""}});

  EXPECT_EQ(quote["ghxh"], "R0000001");
  EXPECT_EQ(quote["zje"], "15");
  EXPECT_EQ(quote["ybzf"], "11.25");
  EXPECT_EQ(quote["ysje"], "3.75");
  EXPECT_THAT(LockedNumbers(), IsEmpty());
}

TEST_F(RegistrationQuote, NeverAnswersWithThePreviousPatientsNumberOrReservation) {
  // Patient 1004 gets a number from a schedule first, so that the kiosk has something to carry
  // over. The reservation's answer must leave the number tags empty, and the schedule quote after
  // it must leave ghxh empty.
  Quoted({{"patid", "1004"}, {"zfjsbz", "1"}});
  EXPECT_THAT(Result(kiosk.QuoteRegistration(kReservation)), testing::IsSupersetOf({"hm=", "hx=", "jlid="}));
  EXPECT_EQ(kiosk.QuoteRegistration({{"patid", "1004"}, {"zfjsbz", "1"}})["ghxh"], "");
}

// With czksfbz "1" the advance is used only if it covers the patient's whole part. A balance of 5
// pays 5.00 in full but nothing of 5.01, and a missing balance row counts as nothing to use. For
// the insured patient only the remaining 3 is taken, not the 12.
TEST_F(RegistrationQuote, TheAdvancePaysAllOrNothing) {
  const struct {
    const char *patid, *zfjsbz, *czksfbz, *price, *zhzf, *ysje;
  } cases[] = {
      {"1002", "1", "1", "5.00", "5.00", "0"},  // The balance is 5.
      {"1002", "1", "1", "5.01", "0", "5.01"}, {"1002", "1", "2", "5", "0", "5"},
      {"1004", "1", "1", "5", "0", "5"},  // No balance row.
      {"1001", "0", "1", "12", "3", "0"},
  };
  for (const auto& c : cases) {
    const Answer quote = kiosk.QuoteRegistration(
        {{"patid", c.patid}, {"zfjsbz", c.zfjsbz}, {"czksfbz", c.czksfbz}, {"price", c.price}});
    EXPECT_EQ(quote["zhzf"], c.zhzf) << quote;
    EXPECT_EQ(quote["ysje"], c.ysje) << quote;
  }
}

TEST_F(RegistrationQuote, RefusesBeforeItLocksOrSendsAnything) {
  // The first statement ends schedule 102 one second before the hospital's clock, which stands at
  // 09:05:07. The second leaves item 504 without its insurance entry, which both schedule 103 and
  // the reservation need.
  Script(
      "UPDATE 临床出诊记录 SET 终止时间 = '2025-03-24 09:05:06' WHERE ID = 1021;"
      "DELETE FROM 保险支付项目 WHERE 收费细目ID = 504");
  // Used where only the refusal matters and its wording is left open.
  const auto any_error = Not(IsEmpty());
  const struct {
    Params request;
    testing::Matcher<std::string> message;
  } cases[] = {
      {{{"patid", ""}}, "传入的patid为空！"},
      {{{"hm", "-1"}, {"yyxh", "R0000001"}}, "排班序号错误，传入值为【-1】！"},
      {{{"hm", "999"}}, "未找到号源信息，传入排班序号为【999】！"},
      {{{"sj", "2025-03-26"}}, "未找到号源信息，传入排班序号为【101】！"},
      {{{"hm", "102"}}, "所选的号源已停止挂号，该号源到期时间【2025-03-24 09:05:06】！"},
      {{{"hm", "103"}}, "进行医保预结算时未找到费用明细！"},
      {kReservation, "进行医保预结算时未找到费用明细！"},
      // A reservation that does not exist, is somebody else's, or is paid.
      {{{"yyxh", "R9"}, {"zfjsbz", "1"}}, "未找到预约信息，传入的预约序号是【R9】！"},
      {{{"yyxh", "R0000002"}}, "未找到预约信息，传入的预约序号是【R0000002】！"},
      {{{"yyxh", "D0000001"}, {"patid", "1002"}}, "未找到预约信息，传入的预约序号是【D0000001】！"},
      {{{"patid", "1002"}}, any_error},  // Her card was never read.
      {{{"patid", "7"}, {"zfjsbz", "1"}}, any_error},
      {{{"patid", "1001 or 1=1"}, {"zfjsbz", "1"}}, any_error},
      {{{"sj", ""}}, any_error},
      {{{"sj", "2025-02-30"}}, any_error},
      {{{"sj", "2025-03-24 08:00:00"}}, any_error},
      {{{"sjd", "上午"}}, any_error},
      {{{"sjd", "08:00:00-25:00:00"}}, any_error},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(kiosk.QuoteRegistration(c.request), IsRefusal(c.message)) << c.request.ToXml();
  }
  // A parameter that is absent is refused too, even one whose value may be empty, such as yyxh.
  for (const char* name :
       {"patid", "ksdm", "ksmc", "ysdm", "ysxm", "hm", "sj", "sjd", "czksfbz", "zfjsbz", "price", "yyxh"}) {
    EXPECT_THAT(kiosk.Run("BDRGH001", RegistrationQuoteParams().Without(name)), IsRefusal(any_error)) << name;
  }
  // The checks cover the whole table at once: one lock or message from any case above would show
  // here.
  EXPECT_THAT(LockedNumbers(), IsEmpty());
  EXPECT_THAT(hospital.MessagesSent(), IsEmpty());
}

TEST_F(RegistrationQuote, AFreeReservationIsNotAnUnknownOne) {
  // A sum over NULL amounts is NULL, as is a sum over no rows. The reservation must still be
  // found, with a fee of 0.
  Script("UPDATE 门诊费用记录 SET 实收金额 = NULL WHERE NO = 'R0000001'");

  EXPECT_EQ(kiosk.QuoteRegistration({{"yyxh", "R0000001"}, {"zfjsbz", "1"}})["zje"], "0");
}

TEST_F(RegistrationQuote, APriceThatIsNoAmountIsRefusedOnBothRoadsBeforeItLocksOrSendsAnything) {
  for (const char* zfjsbz : {"0", "1"}) {
    for (const char* price : {"-12", "-0.01", "12元", "", "1,2"}) {
      // The message repeats the price exactly as it was sent, also when it is empty.
      EXPECT_THAT(kiosk.QuoteRegistration({{"price", price}, {"zfjsbz", zfjsbz}}),
                  IsRefusal("传入的挂号金额【" + std::string(price) + "】不正确！"))
          << price << " " << zfjsbz;
    }
  }
  EXPECT_THAT(LockedNumbers(), IsEmpty());
  EXPECT_THAT(hospital.MessagesSent(), IsEmpty());

  // Zero is the lowest price that passes.
  EXPECT_EQ(kiosk.QuoteRegistration({{"price", "0"}, {"zfjsbz", "1"}})["ysje"], "0");
  // A reservation has its own fee.
  EXPECT_EQ(kiosk.QuoteRegistration({{"yyxh", "R0000001"}, {"price", "-12"}})["zje"], "15");
}

// The price can only be compared after the pre-settlement has told what the insurance pays, so by
// then the platform and the HIS both hold a visit. Both must be cleared before the refusal is
// answered.
TEST_F(RegistrationQuote, APriceBelowWhatTheInsurancePaysIsRefusedAndTheVisitTakenBack) {
  // Of the 12 that the platform is sent, it pays 9.
  EXPECT_THAT(kiosk.QuoteRegistration({{"price", "8.99"}}), IsRefusal("传入的挂号金额【8.99】不正确！"));

  // The last two messages follow the refused pre-settlement and leave the platform's visit
  // cancelled.
  EXPECT_EQ(hospital.MessagesSent(), (Texts{"2201", "2203", "2204", "2206", "2205", "2202"}));
  EXPECT_EQ(hospital.platform.visits().back().stage, standin::Visit::Stage::kCancelled);
  EXPECT_THAT(hospital.Rows("Select 病人ID From 就诊登记记录 Union All Select 病人ID From YN_平台参保信息"),
              IsEmpty());
  EXPECT_THAT(LockedNumbers(), IsEmpty());
  EXPECT_THAT(kiosk.dialogs.boxes, IsEmpty());

  // A price equal to the insurance's part is the limit that still passes: 9 - 9 leaves nothing to
  // pay.
  EXPECT_EQ(kiosk.QuoteRegistration({{"price", "9"}})["ysje"], "0");
}

// The reservation costs 15, and the platform would pay 16 of it.
TEST_F(RegistrationQuote, AReservationThatTheInsurancePaysMoreThanItsFeeIsRefusedAndTheVisitTakenBack) {
  // The account's part of this fee is 3.75, so a pooled fund of 12.25 brings the insurance to 16,
  // one more than the fee. The refusal names the reservation's 15, not the price in the request.
  hospital.EditAnswers("2206", [](Json& answer) { answer["output"]["setlinfo"]["hifp_pay"] = 12.25; });
  EXPECT_THAT(kiosk.QuoteRegistration(kReservation), IsRefusal("传入的挂号金额【15】不正确！"));

  EXPECT_EQ(hospital.MessagesSent(), (Texts{"2201", "2203", "2204", "2206", "2205", "2202"}));
  EXPECT_EQ(hospital.platform.visits().back().stage, standin::Visit::Stage::kCancelled);
  EXPECT_THAT(hospital.Rows("Select 病人ID From 就诊登记记录 Union All Select 病人ID From YN_平台参保信息"),
              IsEmpty());
  EXPECT_THAT(kiosk.dialogs.boxes, IsEmpty());
}

TEST_F(RegistrationQuote, LogsAFailureWithTheLastStatement) {
  kiosk.QuoteRegistration({{"hm", "999"}});

  // The entry ends with the statement that ran last, here the search for the number, so the log
  // shows where the quote stopped.
  EXPECT_THAT(kiosk.ErrorLog(),
              StartsWith("出错对象：mdl挂号预算\r\n事件对象：qvOneCard_BDRGH001\r\n错误号：9999\r\n"
                         "错误描述：未找到号源信息，传入排班序号为【999】！，错误SQL:Select"));
  EXPECT_THAT(kiosk.ErrorLog(), HasSubstr("临床出诊序号控制"));
}

TEST_F(RegistrationQuote, TracesTheInsuredRoad) {
  kiosk.QuoteRegistration();

  // ElementsAre fixes the order as well as the entries. The number is locked only after the
  // pre-settlement and the visit's record have succeeded, so a failure before that leaves no lock.
  EXPECT_THAT(
      TraceLines(),
      ElementsAre(
          StartsWith("【获取号序】：Select"), "【赋值】：成功", "【获取费别】：普通",
          StartsWith("【获取明细】：Select"), StartsWith("【自助机智慧医保数据】：select"),
          "【门诊虚拟预结算】：正常", "【医保初始化_YNZHYB】：正常", "【医保初始化结束 挂号预算】：正常",
          StartsWith("【查询患者信息，写入就诊记录】：select A.姓名"), "【获取号序成功】：1记录id1011",
          "【获取机器】：Select Terminal as 机器名 From V$session Where Audsid = Userenv('sessionid')",
          "【获取机器】：成功", StartsWith("【锁号】：Update"), "【使用预交款】：正常",
          "【挂号预算出参】：<response>"));
}

TEST_F(RegistrationQuote, TracesSelfPayForAPeriodWithTheAdvance) {
  kiosk.QuoteRegistration({{"zfjsbz", "1"}, {"czksfbz", "1"}, {"sjd", "09:00:00-09:30:00"}});

  // A period leads to a second search for a number after the price is settled. None of the
  // insurance entries may appear on this road.
  EXPECT_THAT(TraceLines(),
              ElementsAre(StartsWith("【获取号序】：Select"), "【赋值】：成功", "【获取费别】：普通",
                          "【预算】：成功", StartsWith("【获取号序】：Select"),
                          "【获取号序成功】：1记录id1011", StartsWith("【获取机器】"), "【获取机器】：成功",
                          StartsWith("【锁号】"), "【挂号预算出参】：<response>"));
}

}  // namespace
}  // namespace brellin::test
