/*
 * Sends patient queries through a kiosk and checks the answer, the trace and the rows the HIS
 * holds afterwards. The fixture is an alias of the shared one, which supplies the kiosk, the
 * hospital and Query(card type, card number). Several tests change the sample rows by script
 * before they ask, so the expected ids depend on those changes. A query can also write: a patient
 * without an outpatient number is given one on the way.
 */
#include "identification.h"

namespace brellin::test {
namespace {

using PatientQuery = Identification;

TEST_F(PatientQuery, AnswersWithThePatientsRecord) {
  const Answer answer = Query("1", "880001");

  EXPECT_EQ(answer.result, 1);
  // The whole text is compared, so the order of the elements, the indentation and the CRLF line
  // ends count too. cardno answers the outpatient number 20001, not the 880001 that was asked for.
  EXPECT_EQ(answer.text,
            "<response>\r\n"
            "    <resultCode>0</resultCode>\r\n"
            "    <resultMessage></resultMessage>\r\n"
            "    <result>\r\n"
            " <item>\r\n"
            "    <patid>1001</patid>\r\n"
            "    <cardno>20001</cardno>\r\n"
            "    <cardtype>1</cardtype>\r\n"
            "    <pzlx>1</pzlx>\r\n"
            "    <hzxm>张示例</hzxm>\r\n"
            "    <sex>男</sex>\r\n"
            "    <sfzh>530000198005170011</sfzh>\r\n"
            "    <lxdz>示例市示例路1号</lxdz>\r\n"
            "    <ghbz>0</ghbz>\r\n"
            "    <lxdh>13800000001</lxdh>\r\n"
            "    <blh></blh>\r\n"
            "    <birth>1980-05-17</birth>\r\n"
            "    <zhye>200</zhye>\r\n"
            "    <ybsm>示例省医保</ybsm>\r\n"
            "    <ybdm>450</ybdm>\r\n"
            "    <ybye>0</ybye>\r\n"
            " </item>\r\n"
            "    </result>\r\n"
            "</response>");
  ExpectTracedInOrder(kiosk, {"【解析入参】：正常", "【读卡出参】：" + answer.text});
  // The HIS rows alone answer this query; the platform is not asked.
  EXPECT_THAT(hospital.MessagesSent(), IsEmpty());
}

TEST_F(PatientQuery, EachTypeLooksInItsOwnPlace) {
  // 20001 becomes the medical card of 1003 while it is still the outpatient number of 1001, so
  // type 1 and type 5 must disagree on it. The lower-case receipt shows that letter case counts:
  // a0000004 is found, a0000003 is not.
  hospital.his.RunScript(
      "INSERT INTO 病人医疗卡信息 VALUES (1003, 1, '20001');"
      "UPDATE 门诊费用记录 SET NO = 'a0000004' WHERE NO = 'A0000004';"
      "UPDATE 门诊费用记录 SET NO = 'A' WHERE NO = 'A0000005';");
  const std::string nobody = "未查询到病人信息！";
  const Table cases = {
      // cardtype, cardno, patient
      {"1", "A0000003", "1002"},
      {"1", "a0000004", "1003"},
      {"1", "a0000003", nobody},
      {"1", "", "1004"},  // Stands for the receipt "A".
      {"1", "880002", "1002"},
      {"1", "20002", "1002"},
      {"1", "20001", "1003"},  // The medical card wins over the outpatient number.
      {"1", "530000199203080022", nobody},
      {"4", "530000199203080022", "1002"},
      {"4", "530000196009090066", nobody},  // Known, but without an identity card row.
      {"4", "880002", nobody},
      {"4", "' or '1'='1", nobody},
      {"5", "20001", "1001"},
      {"5", "880002", nobody},
  };
  for (const Texts& c : cases) {
    const Answer answer = Query(c[0], c[1]);
    // The third column holds a patient id or a refusal, so one comparison covers both outcomes.
    EXPECT_EQ(answer.ok() ? answer["patid"] : answer.message, c[2]) << c[0] << " " << c[1];
  }
}

TEST_F(PatientQuery, NameAndPhoneMustBothMatch) {
  EXPECT_EQ(kiosk.QueryPatient({{"cardtype", "6"}, {"hzxm", "李样本"}, {"phone", "13800000002"}})["patid"],
            "1002");
  // The phone is the one of patient 1001, the name that of 1002: each exists, but not in one row.
  EXPECT_THAT(kiosk.QueryPatient({{"cardtype", "6"}, {"hzxm", "李样本"}, {"phone", "13800000001"}}),
              IsRefusal("未查询到病人信息！"));
}

TEST_F(PatientQuery, OnlyHealthCodeAndVoucherAreChosenByNumericValue) {
  // 08 is accepted as 8, yet the answer repeats the type as it was sent, with its leading zero.
  const Answer by_health_code = Query("08", "HC-RESIDENT");
  EXPECT_EQ(by_health_code["patid"], "1002");
  EXPECT_EQ(by_health_code["cardtype"], "08");
  EXPECT_EQ(by_health_code["pzlx"], "08");
  EXPECT_EQ(Query("9.0", "")["patid"], "1001");

  // 4 with a blank, 01 and 2.0 equal known types as numbers and are still refused, because those
  // types are compared as text.
  for (const std::string type : {"3", "7", "4 ", "01", "2.0"}) {
    EXPECT_THAT(Query(type, "880001"), IsRefusal("不能识别的查询类型【" + type + " 】"));
  }
}

TEST_F(PatientQuery, RefusesAMalformedRequest) {
  EXPECT_THAT(Query("", "880001"), IsRefusal("查询类型为空！"));
  EXPECT_THAT(RefusalLog(), HasSubstr("出错对象：mdl读卡\r\n事件对象：qvOneCard_BMZXX01\r\n错误号：9999\r\n"
                                      "错误描述：查询类型为空！,前一次SQL:"));
  for (const char* element : {"cardno", "cardtype", "sfzh", "hzxm", "phone"}) {
    EXPECT_THAT(kiosk.Run("BMZXX010", PatientQueryParams().Without(element)), IsRefusal(HasSubstr(element)));
  }
  // Stands before the query of type x, so it covers just the requests above: none of them got as
  // far as parsed parameters.
  EXPECT_THAT(kiosk.Trace(), Not(HasSubstr("【解析入参】")));

  EXPECT_THAT(Query("x", "880001"), IsRefusal(Not(IsEmpty())));
}

TEST_F(PatientQuery, GivesAnOutpatientNumberOnceAndCopesWithMissingData) {
  // Neither 900 nor 800 may show up in the balance, the thirteenth value below, which stays 0.
  hospital.his.RunScript("INSERT INTO 病人余额 VALUES (1004, 1, 2, 900), (1004, 2, 1, 800)");

  // The first visit draws 30001 and stores it; the second must find it there instead of drawing
  // another.
  for (int visit = 0; visit < 2; ++visit) {
    EXPECT_EQ(Query("1", "880004").values, (Texts{"1004", "30001", "1", "1", "周自费", "女", "", "", "0", "",
                                                  "", "1988-08-08", "0", "", "", "0"}));
  }
  EXPECT_EQ(hospital.Rows("select 病人ID from 病人信息 where 门诊号 = 30001"), Table{{"1004"}});
}

TEST_F(PatientQuery, TwoKiosksThatNumberOnePatientAtOnceAnswerTheNumberStoredFirst) {
  Kiosk other(hospital);
  Answer overtaking;
  hospital.on_command = [&](const Command& command) {
    if (command.text.find(u"set 门诊号") == Text::npos) return;
    // Unhooked before the other kiosk asks, because its own update matches too and would call this
    // hook again without end.
    hospital.on_command = nullptr;
    overtaking = other.QueryPatient({{"cardno", "880004"}});
  };

  const Answer overtaken = Query("1", "880004");

  ASSERT_TRUE(overtaking.ok()) << overtaking.message;
  EXPECT_EQ(overtaking["cardno"], "30002");
  // The first kiosk had already drawn a number when it was overtaken, but it must answer the one
  // that was stored.
  EXPECT_EQ(overtaken["cardno"], "30002");
  EXPECT_EQ(hospital.Rows("select 门诊号 from 病人信息 where 病人ID = 1004"), Table{{"30002"}});
}

TEST_F(PatientQuery, FailsWhenThePatientRowCannotBeReadOrNumbered) {
  hospital.his.faults().Add({.matching = "set 门诊号"});
  EXPECT_THAT(Query("1", "880004"), IsRefusal(Not(IsEmpty())));
  EXPECT_EQ(hospital.Scalar("select 门诊号 from 病人信息 where 病人ID = 1004"), "NULL");

  // The identity card row still leads to 1002, so the query fails only when it reads the patient.
  hospital.his.RunScript("DELETE FROM 病人信息 WHERE 病人ID = 1002");
  EXPECT_THAT(Query("4", "530000199203080022"), IsRefusal(Not(IsEmpty())));
}

TEST_F(PatientQuery, TheAddressLosesItsApostrophesAndTheNameKeepsThem) {
  hospital.his.RunScript(
      "UPDATE 病人信息 SET 姓名 = 'O''Hara', 家庭地址 = 'Xi''an <A&B>' WHERE 病人ID = 1001");

  const Answer answer = Query("1", "880001");

  EXPECT_EQ(answer["hzxm"], "O'Hara");
  EXPECT_EQ(answer["lxdz"], "Xian <A&B>");
}

}  // namespace
}  // namespace brellin::test
