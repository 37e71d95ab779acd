/*
 * Drives a kiosk through ReadCard and ScanVoucher, from the platform's answers to the rows in the
 * HIS. After the sign-in, 1191 yields the card or voucher, 1101 describes its owner, and the HIS
 * then finds or creates the patient and stores the account and the credential. A failing step ends
 * the sequence with its reason in the answer. The tests change a person or an answer first and
 * then compare requests, procedures, tables and traces.
 */
#include "identification.h"

namespace brellin::test {
namespace {

class InsuranceCredential : public Identification {
 protected:
  std::string Input(std::string_view infno) const { return hospital.LastRequest(infno)["input"].dump(); }

  Table CardRows() { return hospital.Rows("select * from 自助机智慧医保数据"); }

  // References into the platform, so a change made here shows in its later answers.
  standin::Person& employee = hospital.platform.person("employee");
  standin::Person& newcomer = hospital.platform.person("newcomer");
};

TEST_F(InsuranceCredential, ReadsASocialSecurityCard) {
  employee.insuplc_admdvs = "530111";

  const Answer answer = kiosk.ReadCard();

  EXPECT_EQ(answer["patid"], "1001");
  EXPECT_EQ(answer["ybye"], "500");
  EXPECT_THAT(hospital.MessagesSent(), ElementsAre("9001", "1191", "1101"));
  // The region isn't known before the card is read, so 1191 goes out without one and 1101 takes it
  // from the card.
  EXPECT_EQ(hospital.LastRequest("1191")["insuplc_admdvs"], "");
  EXPECT_EQ(Input("1191"),
            R"({"data":{"mdtrt_cert_type":"03","cardtype":"0","businesstype":"","operatorid":"",)"
            R"("operatorname":"","officeid":"","officename":""}})");
  EXPECT_EQ(hospital.LastRequest("1101")["insuplc_admdvs"], "530111");
  EXPECT_EQ(Input("1101"),
            R"({"data":{"mdtrt_cert_type":"03","mdtrt_cert_no":"K53000001","card_sn":"530100D15653000001",)"
            R"("begntime":"","psn_cert_type":"01","certno":"530000198005170011","psn_name":"张示例"}})");
  // The stored region 530102 belongs to the chosen insurance in the answer to 1101, not to the
  // 530111 on the card.
  EXPECT_EQ(CardRows(), (Table{{"53000001", "1001", "310", "03-社会保障卡", "K53000001", "530102", "0", "01",
                                "张示例", "530000198005170011", employee.cardtoken}}));
  ExpectTracedInOrder(kiosk, {"【读医保卡】：开始", "【1191】入参", "【身份认证】：成功:", "【1101】入参",
                              "【人员基本信息获取】：成功:", "【获取病人id】：select", "【获取病人id】：1001",
                              "【保存自助机智慧医保数据】：Qvmx_自助机智慧医保('53000001',1001,310,"});
  EXPECT_THAT(kiosk.dialogs.boxes, IsEmpty());
}

TEST_F(InsuranceCredential, AVoucherReplacesAllOfAnEarlierCardReading) {
  ASSERT_TRUE(kiosk.ReadCard().ok());

  EXPECT_EQ(kiosk.ScanVoucher()["patid"], "1001");

  // A voucher request names the operator and the office, which the card request above leaves
  // empty.
  EXPECT_EQ(Input("1191"),
            R"({"data":{"mdtrt_cert_type":"01","cardtype":"","businesstype":"01301","operatorid":"9001",)"
            R"("operatorname":"自助机","officeid":"10","officename":"门诊收费室"}})");
  EXPECT_EQ(hospital.LastRequest("1101")["insuplc_admdvs"], "530102");
  EXPECT_EQ(Input("1101"),
            R"({"data":{"mdtrt_cert_type":"01","mdtrt_cert_no":")" + employee.ectoken +
                R"(","card_sn":"",)"
                R"("begntime":"","psn_cert_type":"01","certno":"530000198005170011","psn_name":"张示例"}})");
  // The fields that a voucher lacks are set to NULL, so no card type or token of the earlier
  // reading stays behind.
  EXPECT_EQ(CardRows(), (Table{{"53000001", "1001", "310", "01-医保电子凭证", employee.ectoken, "530102",
                                "NULL", "01", "张示例", "530000198005170011", "NULL"}}));
  ExpectTracedInOrder(kiosk, {"【电子医保凭证初始化】：开始", "【电子医保凭证初始化】：结束",
                              R"(【电子医保凭证】入参：{"infno":"1191")", "【1191】入参"});
}

TEST_F(InsuranceCredential, WritesTheAccountAndThenZeroesItsBalanceItem) {
  // Balances here are in hundredths, so 1250 is answered as 12.5.
  employee.insurances[0].balance = 12'50;

  EXPECT_EQ(kiosk.ReadCard()["ybye"], "12.5");

  EXPECT_THAT(hospital.ProceduresCalled(),
              ElementsAre("YN_平台签到记录_Modify", "QV_YN_平台参保信息_实时_Delete",
                          "QV_YN_平台参保信息_实时_Modify", "QV_YN_平台参保身份_实时_Delete",
                          "QV_YN_平台参保身份_实时_Modify", "qv_病人信息_Update", "qv_保险帐户_insert",
                          "qv_帐户年度信息_Insert", "Qvmx_自助机智慧医保", "qv_保险帐户_更新信息",
                          "qv_保险帐户_更新信息"));
  EXPECT_EQ(hospital.CallsOf("qv_保险帐户_insert"),
            (Table{{"1001", "450", "0", "530000198005170011", "53000001", "", "", "000.001|待查", "", "A123",
                    "12.5", "0", "NULL", "1", "0", "", "2025-03-24 00:00:00"}}));
  EXPECT_EQ(hospital.CallsOf("qv_帐户年度信息_Insert"),
            (Table{{"1001", "450", "2025", "12.5", "0", "0", "0", "0", "0", "0", "0"}}));
  // The second update sets the account's balance to 0 after the answer's 12.5 was determined. The
  // yearly row keeps 12.5, while a later query by card number reads 0.
  EXPECT_EQ(hospital.CallsOf("qv_保险帐户_更新信息"),
            (Table{{"1001", "450", "人员身份", "''"}, {"1001", "450", "帐户余额", "'0'"}}));
  EXPECT_EQ(Query("1", "880001")["ybye"], "0");
}

TEST_F(InsuranceCredential, TheEmployeesInsuranceWinsAndOfItsItemsTheLast) {
  const standin::Insurance first{"310", "1", 1'00, "甲", "530001"};
  const standin::Insurance lapsed{"310", "2", 2'00, "乙", "530002"};
  const standin::Insurance residents{"390", "1", 3'00, "丙", "530003"};
  const struct {
    std::vector<standin::Insurance> items;
    // The type, region, employer and balance expected in the stored rows.
    Texts chosen;
  } cases[] = {
      {{first, residents}, {"310", "530001", "甲", "1"}},
      {{residents, first}, {"310", "530001", "甲", "1"}},
      {{residents, lapsed}, {"390", "530003", "丙", "3"}},
      {{first, lapsed}, {"310", "530002", "乙", "2"}},
  };
  for (const auto& c : cases) {
    employee.insurances = c.items;
    const Answer answer = kiosk.ReadCard();
    EXPECT_EQ(answer["ybye"], c.chosen[3]);
    EXPECT_EQ(
        hospital.Rows("select 险种类别, 参保地区划, 工作单位, 帐户累计 from 自助机智慧医保数据 a, 病人信息 b,"
                      " 帐户年度信息 c where a.病人ID = b.病人ID and a.病人ID = c.病人ID"),
        Table{c.chosen});
  }
}

TEST_F(InsuranceCredential, OnlyGenderOneIsMale) {
  // The value is compared as a number, so "01" is male, while an empty or unreadable one counts as
  // female instead of failing.
  for (const Texts& c : Table{{"2", "女"}, {"1", "男"}, {"", "女"}, {"01", "男"}, {"x", "女"}}) {
    employee.gend = c[0];
    EXPECT_EQ(kiosk.ReadCard()["sex"], c[1]) << c[0];
  }
}

TEST_F(InsuranceCredential, TidiesThePlatformsValues) {
  hospital.EditAnswers("1101", [](Json& answer) {
    Json& output = answer["output"];
    // The patient is found in spite of the spaces, but the account keeps the number as it was
    // sent.
    output["baseinfo"]["certno"] = "530000 19800517 0011";
    // One day later than the date in the identity number, which shows that brdy is the source of
    // the birth date.
    output["baseinfo"]["brdy"] = " 1980-05-18 ";
    // The text in the brackets becomes the employer's code, B7.
    output["insuinfo"][0]["emp_name"] = " 某厂(B7) ";
    output["insuinfo"][0].erase("balc");
  });

  const Answer answer = kiosk.ReadCard();

  EXPECT_EQ(answer["patid"], "1001");
  EXPECT_EQ(answer["birth"], "1980-05-18");
  EXPECT_EQ(answer["ybye"], "0");
  EXPECT_EQ(hospital.Rows("select 卡号, 单位编码 from 保险帐户 where 病人ID = 1001"),
            (Table{{"530000 19800517 0011", "B7"}}));
}

TEST_F(InsuranceCredential, TheEmployerStandsInForAMissingAddressOnly) {
  EXPECT_EQ(kiosk.ReadCard("employee")["lxdz"], "示例市示例路1号");
  // This person has no address, so the employer's name is used; without an employer, as below, the
  // field stays empty.
  EXPECT_EQ(kiosk.ReadCard("chronic")["lxdz"], "示例机械厂");

  newcomer.insurances[0].emp_name = "";
  EXPECT_EQ(kiosk.ReadCard("newcomer")["lxdz"], "");
}

TEST_F(InsuranceCredential, SeparatorsInANameOrEmployerStayInTheirField) {
  // These characters could split a record in which fields are joined. The answer keeps them, while
  // the request to the platform drops the apostrophe.
  newcomer.psn_name = "钱;新'来";
  newcomer.insurances[0].emp_name = "甲;乙|丙(";

  const Answer answer = kiosk.ReadCard("newcomer");

  EXPECT_EQ(answer.values, (Texts{"2001", "30001", "2", "2", "钱;新'来", "男", "530000200012120055",
                                  "甲;乙|丙(", "0", "", "", "2000-12-12", "0", "示例省医保", "450", "30"}));
  EXPECT_EQ(hospital.LastRequest("1101")["input"]["data"]["psn_name"], "钱;新来");
  // The bracket in the employer's name is never closed, so no employer code is taken from it.
  EXPECT_EQ(hospital.Rows("select 工作单位, 单位编码, 病种 from 病人信息 a, 保险帐户 b"
                          " where a.病人ID = b.病人ID and a.病人ID = 2001"),
            (Table{{"甲;乙|丙(", "NULL", "000.001|待查"}}));
}

TEST_F(InsuranceCredential, APlatformFailureIsAnsweredWithItsTextAndWritesNothing) {
  const Table cases = {
      // The call that fails, and the trace line that says so.
      {"Init", "【读医保卡】：开始"},
      {"1191", "【身份认证】：失败:1191 不可用"},
      {"1101", "【人员基本信息获取】：失败:1101 不可用"},
  };
  for (const Texts& c : cases) {
    kiosk.dialogs.boxes.clear();
    hospital.platform.faults().Add({.matching = c[0], .message = c[0] + " 不可用"});

    EXPECT_THAT(kiosk.ReadCard(), IsRefusal(c[0] + " 不可用"));
    EXPECT_THAT(kiosk.dialogs.Texts(), ElementsAre(EndsWith(c[0] + " 不可用")));
    ExpectTracedInOrder(kiosk, {c[1]});
  }
  // Covers all three rounds: the sign-in is stored once, and no patient or account procedure has
  // run.
  EXPECT_THAT(hospital.ProceduresCalled(), ElementsAre("YN_平台签到记录_Modify"));
}

TEST_F(InsuranceCredential, APersonAnswerWithoutTheIdentityIsRefusedAsThePlatformRefuses) {
  const std::string patients = "select count(*) from 病人信息";
  const std::string before = hospital.Scalar(patients);
  for (const std::string member : {"psn_no", "certno", "psn_name"}) {
    // The white space and the object check that a member has to hold real text; being present
    // isn't enough.
    for (const std::string value : {"", "null", R"(" \t\r\n")", "{}"}) {  // Empty is missing.
      SCOPED_TRACE(member + " " + value);
      kiosk.dialogs.boxes.clear();
      // Empties the trace as well, so that a line of an earlier round can't satisfy the check
      // below.
      kiosk.workstation.files.clear();
      hospital.EditAnswers("1101", [&](Json& answer) {
        Json& baseinfo = answer["output"]["baseinfo"];
        if (value.empty()) {
          baseinfo.erase(member);
        } else {
          baseinfo[member] = Json::parse(value);
        }
      });

      const std::string reason = "人员基本信息缺少【" + member + "】！";
      EXPECT_THAT(kiosk.ReadCard("newcomer"), IsRefusal(reason));
      EXPECT_THAT(kiosk.dialogs.boxes,
                  ElementsAre(Box{"接口【1101】调用失败！错误信息：" + reason, 4096, "医保返回"}));
      ExpectTracedInOrder(kiosk, {"【1101】出参", "【人员基本信息获取】：失败:" + reason});
    }
  }
  EXPECT_THAT(hospital.ProceduresCalled(), ElementsAre("YN_平台签到记录_Modify"));
  EXPECT_EQ(hospital.Scalar(patients), before);

  hospital.platform.SetRewriter(nullptr);
  EXPECT_EQ(kiosk.ReadCard("newcomer")["patid"], "2001");
  // The first reading creates the patient, and the second must find the same one instead of adding
  // another.
  EXPECT_EQ(kiosk.ReadCard("newcomer")["patid"], "2001");
}

TEST_F(InsuranceCredential, AnAnswerWithoutACredentialNeverReusesThePreviousOne) {
  ASSERT_TRUE(kiosk.ReadCard().ok());
  hospital.ClearJournals();
  // The answer succeeds but holds no credential, while the employee's from the reading before is
  // still around.
  hospital.EditAnswers("1191", [](Json& answer) { answer["output"] = Json::object(); });

  EXPECT_THAT(kiosk.ReadCard("resident"), IsRefusal(HasSubstr("cardinfo")));
  EXPECT_THAT(kiosk.ScanVoucher("resident"), IsRefusal(HasSubstr("ecinfo")));
  // Neither reading gets as far as 1101, which would have described the wrong person.
  EXPECT_THAT(hospital.MessagesSent(), ElementsAre("1191", "1191"));
}

TEST_F(InsuranceCredential, AnswersWithThePatientStepsReason) {
  // The platform accepts this person, and the refusal comes from the HIS before the credential is
  // stored.
  hospital.his.RunScript("UPDATE 病人信息 SET 停用时间 = sysdate() WHERE 病人ID = 1001");

  EXPECT_THAT(kiosk.ReadCard(), IsRefusal("该病人的信息已经停用。"));
  EXPECT_THAT(CardRows(), IsEmpty());
}

TEST_F(InsuranceCredential, NoTokenReachesALogFileEvenWhenStoringItFails) {
  kiosk.settings.Set("医保", "调试", "2");
  ASSERT_TRUE(kiosk.ReadCard().ok());
  ASSERT_TRUE(kiosk.ScanVoucher().ok());
  // Two faults, one for the card and one for the voucher below.
  hospital.his.faults().Add({.matching = "Qvmx_自助机智慧医保", .count = 2, .message = "表空间已满"});

  EXPECT_THAT(kiosk.ReadCard("newcomer"), IsRefusal(HasSubstr("表空间已满")));
  EXPECT_THAT(kiosk.ScanVoucher("resident"), IsRefusal(HasSubstr("表空间已满")));

  // The failed statement is logged with its arguments, so the token among them has to be masked
  // before it is written.
  EXPECT_THAT(RefusalLog(), HasSubstr("前一次SQL:Qvmx_自助机智慧医保('53000005',2001,"));
  EXPECT_THAT(kiosk.workstation.ReadFiles(), Not(HasSubstr("-TOKEN-")));
  // The patient was written before the credential failed, and that row stays.
  EXPECT_EQ(hospital.Scalar("select 姓名 from 病人信息 where 病人ID = 2001"), "钱新来");
}

}  // namespace
}  // namespace brellin::test
