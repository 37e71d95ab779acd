/*
 * Checks how a gateway becomes ready for platform calls. InitInsurePara reads the configuration
 * tables into gateway.para and names a missing value; InitInsureSignIn relies on that, initialises
 * the library and then reuses today's stored sign-in or requests one with 9001 and stores it.
 * Progress is kept in gateway.call: once gblnInit is set, later uses return at once.
 * InitInsureSignIn can give true while gblnInit is still false, so the tests look at both.
 */
#include "gateway/sign_in.h"

#include <functional>

#include "gateway/insure_para.h"
#include "gateway_fixture.h"

namespace brellin::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class Configuration : public ConnectedGateway {
 protected:
  // Changes the stored configuration and loads it again. Scripts add up within a test, while the
  // boxes are cleared so that those of the latest load remain.
  bool LoadAfter(const std::string& script) {
    hospital.his.RunScript(script);
    boxes.clear();
    return InitInsurePara(gateway, 450);
  }

  const InsurePara& para = gateway.para;
};

TEST_F(Configuration, TakesTheLastRowOfEachNameForItsOwnInsuranceType) {
  // Rows of type 451, a name with a trailing space and a NULL name must not disturb type 450.
  // Apostrophes are dropped from texts, so V'2 is read as V2 and it's as its.
  ASSERT_TRUE(LoadAfter(R"(
      INSERT INTO 保险类别 VALUES (450, '', 'H2', 'P2', 'it''s'), (451, '', 'other', 'other', 'other');
      INSERT INTO 保险参数 VALUES (450, '接口版本', 'V''2'), (450, '对照险类', '451'), (450, '草药上传成本价控制', NULL),
                                  (450, '机构名称 ', 'other'), (450, NULL, 'other'), (451, '统筹区划', 'other'))"));

  EXPECT_THAT(para.credentials(), FieldsAre(u"H2", u"P2", u"its"));
  EXPECT_EQ(para.gstr接口版本, u"V2");
  EXPECT_EQ(para.gstr机构名称, u"示例市第一医院");
  EXPECT_EQ(para.gstr统筹区划, u"530100");
  EXPECT_EQ(para.glng对照险类, 451);
  EXPECT_EQ(para.gstr草药上传成本价控制, u"1");
}

TEST_F(Configuration, EachSwitchIsOnForTheTextOneAlone) {
  const std::pair<std::string, const bool*> switches[] = {
      {"分院模式", &para.gbln分院模式},
      {"门诊限制项目", &para.gbln门诊限制项目},
      {"门诊限制项目不审批按自费处理", &para.gbln门诊限制项目不审批按自费处理},
      {"上传集采价格", &para.gbln上传集采价格},
      {"上传集采价格自定义函数获取", &para.gbln上传集采价格自定义函数获取},
      {"材料不通过材料模块管理", &para.gbln材料不通过材料模块管理},
      {"婴儿费分离结算", &para.gbln婴儿费分离结算},
  };
  for (const auto& [name, is_on] : switches) {
    // The third value is the text 1', which stays off although other texts lose their apostrophes.
    // NULL comes after '1' to show that it switches off again without failing the load.
    for (const std::string value : {"'Y'", "'true'", "'1'''", "'1'", "NULL"}) {
      ASSERT_TRUE(LoadAfter("UPDATE 保险参数 SET 参数值 = " + value + " WHERE 参数名 = '" + name + "'"));
      EXPECT_EQ(*is_on, value == "'1'") << name << " " << value;
    }
  }
}

TEST_F(Configuration, OnlyTheFirstMissingValueIsNamed) {
  // The scripts add up, so more values are missing in each round and the box still names one. The
  // changing name reveals the order of the checks: region, institution code, provider code,
  // authorisation code.
  const std::pair<std::string, Box> one_after_another[] = {
      {"UPDATE 保险类别 SET 服务商授权码 = NULL", {"服务商授权码不能为空！", 4096, "琅岱信息"}},
      {"UPDATE 保险类别 SET 服务商代码 = NULL", {"服务商代码不能为空！", 4096, "琅岱信息"}},
      {"UPDATE 保险类别 SET 医院编码 = NULL", {"机构编码不能为空！", 4096, "琅岱信息"}},
      {"UPDATE 保险参数 SET 参数值 = NULL WHERE 参数名 = '统筹区划'",
       {"统筹区划不能为空！", 4096, "琅岱信息"}},
  };
  for (const auto& [script, box] : one_after_another) {
    EXPECT_FALSE(LoadAfter(script));
    EXPECT_THAT(boxes, ElementsAre(box));
  }
}

TEST_F(Configuration, AValueThatDoesNotConvertFailsTheLoad) {
  // This parameter is read as a number, so NULL can't be converted, whereas the switches take NULL
  // as off.
  EXPECT_FALSE(LoadAfter("UPDATE 保险参数 SET 参数值 = NULL WHERE 参数名 = '对照险类'"));
  EXPECT_THAT(boxes, ElementsAre(FieldsAre(StartsWith("类型不匹配"), 4096, "初始化参数")));
}

class SignIn : public ConnectedGateway {
 protected:
  bool Init() { return InitInsureSignIn(gateway, 450); }
  std::string InputOf(std::string_view infno) const { return hospital.LastRequest(infno)["input"].dump(); }

  InsureCallState& call = gateway.call;
};

TEST_F(SignIn, TheFirstUseInitialisesSignsInAndStoresTheDay) {
  hospital.EditAnswers("9001", [](Json& answer) {
    // The number arrives as a JSON number and has to become text. The date differs from the
    // hospital's, so the stored day is seen to come from the answer, with its time set to
    // midnight.
    answer["output"]["signinoutb"] = {{"sign_time", "2024-03-05 07:59:58"}, {"sign_no", 4711}};
  });
  terminal.platform_library.before_call = [&] {
    // Checked inside the hook because the current folder matters while the library runs.
    EXPECT_EQ(terminal.workstation.current_folder, "C:\\Kiosk");
  };
  EXPECT_TRUE(Init());

  EXPECT_EQ(hospital.MessagesSent(), Texts{"9001"});
  EXPECT_EQ(InputOf("9001"),
            R"({"signIn":{"opter_no":"KIOSK","mac":"00-00-5E-00-53-0A","ip":"192.0.2.10"}})");
  // There is no sign-in number yet, so 9001 has to pass the check that stops other messages
  // without one.
  EXPECT_EQ(hospital.LastRequest("9001")["sign_no"], "");
  EXPECT_EQ(hospital.LastRequest("9001")["insuplc_admdvs"], "");
  EXPECT_EQ(call.gstrSignNo, u"4711");
  EXPECT_EQ(hospital.CallsOf("YN_平台签到记录_Modify"),
            (Table{{"450", "9001", "4711", "2024-03-05 00:00:00"}}));
  EXPECT_THAT(TraceEntries(),
              ElementsAre("【gblnInit】：False", "【医保初始化】：正常", "【调用医保初始化】：正常",
                          "【医保初始化成功】：正常", "【初始化json头节点】：正常",
                          StartsWith("【9001】入参："), "【9001】调用：完成", StartsWith("【9001】出参：")));
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(SignIn, AnAnswerWithoutASignInNumberIsARefusalAndTheNextUseSignsInAgain) {
  const std::pair<const char*, std::function<void(Json&)>> answers[] = {
      {"missing", [](Json& sign_in) { sign_in.erase("sign_no"); }},
      {"null", [](Json& sign_in) { sign_in["sign_no"] = nullptr; }},
      {"empty", [](Json& sign_in) { sign_in["sign_no"] = ""; }},
      {"blank", [](Json& sign_in) { sign_in["sign_no"] = "  "; }},
      {"white space", [](Json& sign_in) { sign_in["sign_no"] = "\t\r\n"; }},
  };
  for (const auto& [name, edit] : answers) {
    SCOPED_TRACE(name);
    // Resets the state kept for the thread, so that this round starts like a first use.
    call = {};
    hospital.EditAnswers("9001", [&](Json& answer) { edit(answer["output"]["signinoutb"]); });
    Forget();
    // True means that the library is ready. The refused sign-in shows in gblnInit, which stays
    // false and lets the next use try again.
    EXPECT_TRUE(Init());
    EXPECT_FALSE(call.gblnInit);
    EXPECT_EQ(call.gstrSignNo, u"");
    EXPECT_THAT(hospital.Rows("select * from YN_平台签到记录"), IsEmpty());
    EXPECT_EQ(boxes,
              (Boxes{{"接口【9001】调用失败！错误信息：签到信息缺少【sign_no】！", 4096, "医保返回"}}));

    hospital.platform.SetRewriter({});
    EXPECT_TRUE(Init());
    EXPECT_TRUE(call.gblnInit);
    EXPECT_EQ(hospital.MessagesSent(), (Texts{"9001", "9001"}));
    EXPECT_THAT(call.gstrSignNo, Not(IsEmpty()));
    // A stored sign-in of today would be reused in the next round, and 9001 would not be sent.
    hospital.his.RunScript("DELETE FROM YN_平台签到记录");
  }
}

TEST_F(SignIn, LastsForTheThread) {
  Init();
  Forget();
  // Even a day later the flag alone decides, and neither the table nor the platform is asked.
  hospital.now = hospital.now.PlusSeconds(DateTime::kSecondsPerDay);
  EXPECT_TRUE(Init());

  EXPECT_EQ(TraceEntries(), Texts{"【gblnInit】：True"});
  EXPECT_THAT(hospital.exchanges, IsEmpty());
}

TEST_F(SignIn, TheOperatorsOwnSignInOfTodayIsReused) {
  // The first two rows differ from the wanted one in the operator or the insurance type alone, so
  // both must be compared.
  hospital.his.RunScript(R"(INSERT INTO YN_平台签到记录 VALUES
      (450, 9002, 'other', '2025-03-24 00:00:00'), (451, 9001, 'other', '2025-03-24 00:00:00'),
      (450, 9001, 'TODAY', '2025-03-24 00:00:00'))");
  EXPECT_TRUE(Init());

  EXPECT_TRUE(call.gblnInit);
  EXPECT_EQ(call.gstrSignNo, u"TODAY");
  EXPECT_THAT(hospital.exchanges, IsEmpty());
}

TEST_F(SignIn, AnOlderSignInIsSignedOutWhateverThePlatformSaysToThat) {
  // The platform doesn't know this number. The failed sign-out shows no box and doesn't keep 9001
  // from following.
  hospital.his.RunScript("INSERT INTO YN_平台签到记录 VALUES (450, 9001, 'UNKNOWN', '2025-03-23 00:00:00')");
  EXPECT_TRUE(Init());

  EXPECT_EQ(hospital.MessagesSent(), (Texts{"9002", "9001"}));
  EXPECT_EQ(InputOf("9002"), R"({"signOut":{"sign_no":"UNKNOWN","opter_no":"KIOSK"}})");
  EXPECT_TRUE(call.gblnInit);
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(SignIn, TheAdaptersAnswerWhenTheServerSeesNoAddress) {
  hospital.his.RunScript("UPDATE V$session SET Ip_Address = NULL");
  // The ARP table offers another hardware address for the same IP; the expected one shows that the
  // adapter is asked instead.
  terminal.workstation.arp["192.0.2.20"] = {1, 2, 3, 4, 5, 6};
  Init();

  EXPECT_EQ(InputOf("9001"),
            R"({"signIn":{"opter_no":"KIOSK","mac":"00-00-5E-00-53-14","ip":"192.0.2.20"}})");
}

TEST_F(SignIn, AnIncompleteConfigurationNeverReachesTheLibrary) {
  hospital.his.RunScript("DELETE FROM 保险类别");
  // The hook fails the test if the library is entered at all, even if the call would then be
  // refused.
  terminal.platform_library.before_call = [] { ADD_FAILURE(); };

  EXPECT_FALSE(Init());
  EXPECT_EQ(terminal.dialogs.Texts(), Texts{"机构编码不能为空！"});
}

TEST_F(SignIn, ALibraryThatRefusesIsReportedWithoutTheCredential) {
  hospital.platform.faults().Add({.matching = "Init", .message = " 授权过期 "});
  EXPECT_FALSE(Init());

  EXPECT_EQ(boxes, (Boxes{{"初始化失败:\r\n中心错误：授权过期", 4096, ""}}));
  EXPECT_EQ(call.gstrInsureErr, u"授权过期");
  // The trace names the institution and the provider but leaves out the authorisation code, the
  // third value passed.
  EXPECT_EQ(TraceEntries().back(), "机构编码：H53000000001服务商代码：SAMPLE-PROVIDER：入参");
  EXPECT_THAT(terminal.Trace(), Not(HasSubstr("SAMPLE-AUTHORISATION")));
}

TEST_F(SignIn, ALibraryThatCannotBeLoadedIsReported) {
  // The error's source becomes the title of the box, and its number and text go into the message.
  terminal.platform_library.before_call = [] { throw Error(53, u"文件未找到", u"来源"); };
  EXPECT_FALSE(Init());

  EXPECT_EQ(boxes,
            (Boxes{{"错误模块：医保初始化_YNZHYB\r\n错误号：53\r\n错误描述：文件未找到", 4096, "来源"}}));
  EXPECT_EQ(call.gstrInsureErr, u"文件未找到");
}

TEST_F(SignIn, AFailureAfterTheLibraryIsReadyStillGivesTrueAndIsTriedAgain) {
  // Each fault strikes once: the first use fails at 9001, the second gets past it and fails at
  // storing the day, the third completes. So gblnInit is set only after the sign-in is stored.
  hospital.platform.faults().Add({.matching = "9001", .message = "中心维护"});
  hospital.his.faults().Add({.matching = "YN_平台签到记录_Modify", .message = "locked"});

  for (const bool complete : {false, false, true}) {
    EXPECT_TRUE(Init());
    EXPECT_EQ(call.gblnInit, complete);
  }
  EXPECT_THAT(terminal.dialogs.Texts(),
              ElementsAre("接口【9001】调用失败！错误信息：中心维护",
                          AllOf(StartsWith("错误模块：医保初始化_YNZHYB\r\n"), HasSubstr("locked"))));
}

}  // namespace
}  // namespace brellin::test
