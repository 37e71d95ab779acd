/*
 * Checks the two steps of a platform call: InitJsonHead builds the message on the gateway, then
 * CallInsurePlatform or its quiet variant sends it, reads the verdict and logs certain messages.
 * The order matters, because the header holds the message id and the input that go out. The
 * PlatformCall and CallLog tests use Send, which does both steps and clears the recorders in
 * between, so their assertions see the call alone. The Tokens tests run whole kiosks and follow a
 * token through requests, tables and log files.
 */
#include "gateway/platform_call.h"

#include <set>

#include "gateway/platform_message.h"
#include "gateway_fixture.h"

namespace brellin::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

using Header = SignedInGateway;

TEST_F(Header, NamesTheTransactionTheInstitutionTheOperatorAndTheSignIn) {
  gateway.para.gstr医院编码 = u" H53000000001 ";
  gateway.call.gstrSignNo = u"Q7";
  // The workstation runs 60 seconds ahead, so an inf_time of 09:05:07 proves that the server's
  // clock was read.
  terminal.workstation.clock_offset = 60;
  ASSERT_TRUE(InitJsonHead(gateway, u"2206", u"539900"));

  const std::string msgid = ToUtf8(gateway.call.gstrMsgId);
  // The code gives 12 characters, the date and time 14 and the closing digits 4, which makes 30.
  EXPECT_THAT(msgid, MatchesRegex("H5300000000120250324090507[0-9]{4}"));
  const Json expected = {
      {"infno", "2206"},
      {"msgid", msgid},
      {"mdtrtarea_admvs", "530100"},
      {"insuplc_admdvs", "539900"},
      {"recer_sys_code", "HIS"},
      {"dev_no", ""},
      {"dev_safe_info", ""},
      {"cainfo", ""},
      {"signtype", "SM3"},
      {"infver", "V1.0"},
      {"opter_type", "1"},
      {"opter", "KIOSK"},
      {"opter_name", "自助机"},
      {"inf_time", "2025-03-24 09:05:07"},
      {"fixmedins_code", " H53000000001 "},
      {"fixmedins_name", "示例市第一医院"},
      {"sign_no", "Q7"},
      {"input", Json::object()},
  };
  // Comparing the dumped texts checks the order of the members as well as their values.
  EXPECT_EQ(ToUtf8(JsonToString(gateway.call.gobjJsonHead)), expected.dump());
}

TEST_F(Header, ALongInstitutionCodeCostsTheMessageIdItsEnd) {
  // These 18 characters leave room for 12 of the 30, so the id stops after the minutes and loses
  // the seconds and the four closing digits.
  gateway.para.gstr医院编码 = u"H53000000001-ANNEX";
  InitJsonHead(gateway, u"1101", u"");
  EXPECT_EQ(gateway.call.gstrMsgId, u"H53000000001-ANNEX202503240905");
}

TEST_F(Header, TwoKiosksStartedTogetherMakeDifferentMessageIds) {
  std::set<Text> ids;
  // Both kiosks share one hospital and its clock, so the digits after the time have to tell the
  // four ids apart.
  for (int kiosk = 0; kiosk < 2; ++kiosk) {
    const Terminal machine(hospital);
    Gateway thread(machine.ports);
    // InitJsonHead asks the HIS for the time, so a gateway made by hand needs an open connection
    // first.
    thread.his.Connection()->Open(u"Data Source=HIS");
    for (int message = 0; message < 2; ++message) {
      InitJsonHead(thread, u"1101", u"");
      ids.insert(thread.call.gstrMsgId);
    }
  }
  EXPECT_EQ(ids.size(), 4);
}

TEST_F(Header, NeedsTheServersClockUnlessTheCallerAllowsTheWorkstations) {
  // The fault is permanent because it has to outlast Forget and still block the server's clock for
  // 2601 below.
  hospital.his.faults().Add({.count = FaultRule::kForever, .message = "no clock"});
  EXPECT_FALSE(InitJsonHead(gateway, u"2207", u""));
  EXPECT_THAT(boxes, ElementsAre(FieldsAre(HasSubstr("no clock"), 4096, "创建JSON头")));
  EXPECT_THAT(ToUtf8(gateway.call.gstrInsureErr), HasSubstr("no clock"));

  Forget();
  AnswerWith({.answer = "{}"});
  // With this offset the workstation reads 09:06:07, which shows in inf_time that the fallback was
  // used.
  terminal.workstation.clock_offset = 60;
  EXPECT_TRUE(InitJsonHead(gateway, u"2601", u"", HeaderClock::kServerElseWorkstation));
  EXPECT_TRUE(CallInsurePlatform(gateway, u"2601"));
  EXPECT_EQ(hospital.LastRequest("2601")["inf_time"], "2025-03-24 09:06:07");
  EXPECT_THAT(boxes, IsEmpty());
}

class PlatformCall : public SignedInGateway {
 protected:
  PlatformCall() {
    AnswerWith({.answer = R"({"infcode":0})"});
    // These values return in the log row: the first three as columns 2 to 4, the last two as
    // columns 6 and 7.
    gateway.gtypCallKey = {450, u"1001", u"53000001", u"OTP1", u"V1"};
  }

  // Builds a fresh message and sends it through the given function, whose result it returns.
  // Forget runs after the header is built and before the call, so traces and statements of the
  // preparation don't count.
  bool Send(TextView infno, TextView note = u"", decltype(CallInsurePlatform)* send = CallInsurePlatform) {
    InitJsonHead(gateway, infno, u"");
    // The note has to follow InitJsonHead, which starts the message with an empty input.
    AddTexts(MessageInput(gateway), {{u"note", note}});
    Forget();
    return send(gateway, infno);
  }

  const InsureCallState& call = gateway.call;
};

TEST_F(PlatformCall, TheVerdictFollowsTheLibrarysResultAndTheAnswer) {
  // The verdict 0 can be read, but two closing braces are missing. An answer counts as a whole, so
  // the call fails with code 1 and the raw text as its error.
  const std::string cut_short = R"({"infcode":0,"output":{"setlinfo":{"hifp_pay":1})";
  // The repeated name makes the answer unreadable, so the -1 behind it is not taken as a refusal.
  const std::string verdict_unread = R"({"output":{"a":1,"a":2},"infcode":-1})";
  const std::string amount_unread =
      R"({"infcode":0,"output":{"setlinfo":{"acct_pay":1e99,"psn_cash_pay":0}}})";
  const std::string repeated_after_verdict = R"({"infcode":0,"err_msg":"","err_msg":"成功","output":{}})";
  // A refusal inside a broken answer doesn't prove that nothing happened, so may_have_acted stays
  // true, unlike for the readable refusal below.
  const std::string refusal_unread = R"({"infcode":-1,"err_msg":"停保","output":[nul]})";
  // Acceptance needs a library result of 0 and a verdict of 0, where a missing infcode counts as 0
  // and a quoted "0" as a number. A blank answer with a library message gives -1. A library result
  // of 7 fails the call although infcode is 0.
  const struct {
    standin::PlatformReply reply;
    int32_t infcode;
    std::string error;
    bool accepted;
    // False just for a readable refusal; after other failures the platform may have processed the
    // message.
    bool may_have_acted;
  } cases[] = {
      {{0, R"({"infcode":0,"err_msg":null})"}, 0, "", true, true},
      {{0, R"(  {"infcode":"0","err_msg":"成功"}  )"}, 0, "成功", true, true},
      {{0, R"({"output":{}})"}, 0, "", true, true},
      {{0, R"({"infcode":-1,"err_msg":"人员'张'停保"})"}, -1, "人员张停保", false, false},
      {{0, "<h1>502</h1>"}, 1, "<h1>502</h1>", false, true},
      {{0, cut_short}, 1, cut_short, false, true},
      {{0, verdict_unread}, 1, verdict_unread, false, true},
      {{0, amount_unread}, 1, amount_unread, false, true},
      {{0, repeated_after_verdict}, 1, repeated_after_verdict, false, true},
      {{0, refusal_unread}, 1, refusal_unread, false, true},
      {{0, "  ", " 超时 "}, -1, "超时", false, true},
      {{7, R"({"infcode":0,"err_msg":"x"})"}, 0, "x", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.answer);
    AnswerWith(c.reply);
    EXPECT_EQ(Send(u"1101"), c.accepted);
    EXPECT_EQ(call.glngInfcode, c.infcode);
    EXPECT_EQ(ToUtf8(call.gstrInsureErr), c.error);
    EXPECT_EQ(call.may_have_acted, c.may_have_acted);
    // The reason is shown only for a nonzero infcode. For the library result 7 the error "x" is
    // stored, but the box leaves it out.
    const Box box{"接口【1101】调用失败！" + (c.infcode == 0 ? "" : "错误信息：" + c.error), 4096,
                  "医保返回"};
    EXPECT_EQ(boxes, c.accepted ? Boxes{} : Boxes{box});

    // 9002 gives true and shows no box whatever the reply was.
    EXPECT_TRUE(Send(u"9002"));
    EXPECT_THAT(boxes, IsEmpty());
    // The quiet call also gives true after a refusal, so its caller learns the outcome from
    // glngInfcode.
    EXPECT_TRUE(Send(u"5301", u"", CallInsurePlatformQuiet));
    EXPECT_EQ(call.glngInfcode, c.infcode);
    EXPECT_THAT(boxes, IsEmpty());
  }
}

TEST_F(PlatformCall, AnEmptyAnswerKeepsTheLastTreeAndAGarbledOneDropsIt) {
  AnswerWith({.answer = R"({"output":{"a":"b"}})"});
  Send(u"1101");
  AnswerWith({});
  Send(u"1101");
  EXPECT_EQ(AnswerOutput(gateway).TextAt(u"a"), u"b");

  // One closing brace is missing. Such an answer discards the tree that still held "b", and
  // reading the output then raises instead of giving old data.
  AnswerWith({.answer = R"({"output":{"a":"c"})"});
  Send(u"1101");
  EXPECT_RAISES(AnswerOutput(gateway), Fault::kObjectNotSet);
}

TEST_F(PlatformCall, IsTracedAndShowsTheBusyPointerWhileItLasts) {
  // The hook runs during the library call, the one moment at which the busy pointer can be
  // observed.
  terminal.platform_library.before_call = [&] { EXPECT_TRUE(terminal.dialogs.busy); };
  Send(u"1101");
  EXPECT_FALSE(terminal.dialogs.busy);
  EXPECT_EQ(TraceEntries(), (Texts{"【1101】入参：" + hospital.exchanges.at(0).request, "【1101】调用：完成",
                                   R"(【1101】出参：{"infcode":0})"}));

  // The quiet call leaves out the middle entry, the one for the completed call.
  Send(u"5301", u"", CallInsurePlatformQuiet);
  EXPECT_THAT(TraceEntries(), ElementsAre(StartsWith("【5301】入参："), StartsWith("【5301】出参：")));
}

TEST_F(PlatformCall, WithoutASignInNothingIsSentTracedOrLogged) {
  gateway.call.gstrSignNo.clear();
  // The quiet call shows this box too: the missing sign-in is found before the paths differ, and
  // before the pointer, trace or log is touched.
  for (const auto send : {CallInsurePlatform, CallInsurePlatformQuiet}) {
    EXPECT_FALSE(Send(u"2206", u"", send));
    EXPECT_EQ(
        boxes,
        (Boxes{{"医保未进行初始化操作，禁止使用此功能，请检查医保参数是否设置正确。", 4096, "初始化检查"}}));
    EXPECT_THAT(hospital.exchanges, IsEmpty());
    EXPECT_THAT(hospital.commands, IsEmpty());
    EXPECT_EQ(terminal.Trace(), "");
    EXPECT_FALSE(terminal.dialogs.busy);
  }
}

TEST_F(PlatformCall, OnlyTheBackslashesOfValuesBecomeSlashes) {
  // The note mixes backslashes of its own with a quote and a control character, which JSON escapes
  // with backslashes. Replacing those as well would break the message.
  Send(u"2206", u"a\\b\\\\\"针\\\x01\\");

  EXPECT_EQ(hospital.LastRequest("2206")["input"]["note"], "a/b//\"针/\x01/");
  const Table rows = hospital.CallsOf("YN_医保调用日志_INSERT");
  // The first entry is written before the replacement and still holds the escaped backslash; the
  // second holds the request as it was sent.
  EXPECT_THAT(rows.at(0).at(7), HasSubstr(R"("a\\b)"));
  EXPECT_EQ(rows.at(1).at(7), hospital.exchanges.at(0).request);
}

TEST_F(PlatformCall, ARunTimeFailureIsTracedAndRetriedAsTheErrorDialogSays) {
  int failures = 2;
  terminal.platform_library.before_call = [&] {
    if (failures-- > 0) throw Error(53, u"文件未找到");
  };
  // The counter allows two throws. The first Send meets one, is answered 0 and gives up; the
  // second meets the other, is answered 1, and its retry gets through.
  terminal.components.err_center_answers = {0, 1};
  EXPECT_FALSE(Send(u"1101"));
  // The position names the failing step: 3 is the library call here, 6 the reading of the answer
  // in the next test.
  EXPECT_EQ(TraceEntries().back(), "【1101】错误：文件未找到\r\n错误位置：3");
  EXPECT_EQ(call.gstrInsureErr, u"文件未找到");
  EXPECT_FALSE(terminal.dialogs.busy);
  EXPECT_THAT(boxes, IsEmpty());

  EXPECT_TRUE(Send(u"1101"));
  EXPECT_EQ(hospital.MessagesSent(), Texts{"1101"});
}

TEST_F(PlatformCall, RetryingAnUnreadableAnswerDoesNotSendTheMessageAgain) {
  AnswerWith({.answer = R"({"infcode":"ok"})"});
  // The answer 1 asks for a retry, which may repeat the reading but not the sending, since the
  // platform may already have acted on 2207.
  terminal.components.err_center_answers = {1};
  EXPECT_FALSE(Send(u"2207"));

  EXPECT_THAT(TraceEntries().back(), testing::EndsWith("\r\n错误位置：6"));
  EXPECT_EQ(hospital.MessagesSent(), Texts{"2207"});
  EXPECT_TRUE(call.may_have_acted);
}

class CallLog : public PlatformCall {
 protected:
  // Gives the arguments of the procedure's calls, not table rows; two calls with one number end in
  // one row.
  Table Calls() const { return hospital.CallsOf("YN_医保调用日志_INSERT"); }
};

TEST_F(CallLog, AMessageIsLoggedBeforeAndAfterItsCallUnderOneNumber) {
  // Uses up number 1, so the message under test is logged as number 2.
  Send(u"2203");
  gateway.his.UserInfo.姓名 = u"O'Neil";
  // One entry must exist before the library is entered, so that a call that never returns still
  // leaves a trace.
  terminal.platform_library.before_call = [&] { EXPECT_EQ(Calls().size(), 1); };
  Send(u"2206");

  // The operator's name is part of the request. Its apostrophe is curled in the logged text, while
  // the operator column keeps it straight.
  const std::string request = ToUtf8(Replace(FromUtf8(hospital.exchanges.at(0).request), u"'", u"’"));
  const auto row = [&](const std::string& answer) {
    // clang-format off
    return Texts{"2", "450", "1001", "53000001", "【2206】门诊预结算", "OTP1", "V1",
                 request, answer, "O'Neil", "2025-03-24 09:05:07", "0", "0", ToUtf8(call.gstrMsgId)};
    // clang-format on
  };
  EXPECT_EQ(Calls(), (Table{row(""), row(R"({"infcode":0})")}));
  // A single pair of SQLTest calls shows that the number is drawn once and used again for the
  // second entry.
  EXPECT_EQ(
      terminal.components.calls,
      (Texts{"SQLTest(Brellin,取序号,select YN_医保调用日志_ID.Nextval as 序号 from dual )", "SQLTest()"}));
}

TEST_F(CallLog, OnlyTheMessagesThatChangeAVisitAreLogged) {
  for (const TextView infno : {u"9001", u"1101", u"2201", u"2203", u"2204", u"2207", u"2601"}) Send(infno);

  EXPECT_EQ(hospital.Rows("select 交易 from YN_医保调用日志 order by 序号"),
            (Table{{"【2203】门诊就诊信息上传"}, {"【2207】门诊结算"}, {"【2601】冲正交易"}}));
}

TEST_F(CallLog, TextsAreCutAt4000BytesAfterTheirApostrophesAreCurled) {
  // The limit counts two bytes for 中 and for the curled apostrophe: 2 + 1 + 1998 * 2 = 3999, and
  // one more would make 4001. Cutting before curling would have let 1999 through.
  AnswerWith({.answer = ToUtf8(u"'a" + Text(3'000, u'中'))});
  Send(u"2206", Text(5'000, u'x'));

  EXPECT_EQ(Calls().at(1).at(8), ToUtf8(u"’a" + Text(1'998, u'中')));
  EXPECT_THAT(hospital.exchanges.at(0).request, StartsWith(Calls().at(1).at(7)));
}

TEST_F(CallLog, AFailureNeitherStopsTheCallNorOverwritesAnEarlierEntry) {
  Send(u"2206");
  // Without a new number 2207 must not fall back on number 1, or it would replace the entry of
  // 2206.
  hospital.his.faults().Add({.matching = "Nextval"});
  EXPECT_TRUE(Send(u"2207"));
  // Two faults cover both entries of 2601, before and after its call.
  hospital.his.faults().Add({.matching = "YN_医保调用日志_INSERT", .count = 2});
  EXPECT_TRUE(Send(u"2601"));

  EXPECT_THAT(boxes, IsEmpty());
  EXPECT_EQ(hospital.Scalar("select 交易 from YN_医保调用日志 where 序号 = 1"), "【2206】门诊预结算");
}

TEST(Tokens, ReachThePlatformAndTheHisButNoLogFile) {
  for (const bool voucher : {false, true}) {
    Hospital hospital;
    const standin::Person& person = hospital.platform.person("employee");
    const std::string token = voucher ? person.ectoken : person.cardtoken;

    Kiosk reader(hospital);
    const auto identify = [&] { return voucher ? reader.ScanVoucher() : reader.ReadCard(); };
    // The first identification fails while it stores the token, so the error log is covered by the
    // search below as well.
    hospital.his.faults().Add({.matching = "自助机智慧医保("});
    ASSERT_FALSE(identify().ok());
    ASSERT_TRUE(identify().ok());
    EXPECT_THAT(hospital.Rows("select * from 自助机智慧医保数据 where 病人ID = 1001").at(0),
                testing::Contains(token));

    // This kiosk learns the token from the HIS, not from the platform.
    Kiosk payer(hospital);
    ASSERT_TRUE(payer.PayBills(payer.QuoteBills()).ok());
    EXPECT_THAT(hospital.LastRequest("1192").dump(), HasSubstr(token));

    EXPECT_THAT(reader.workstation.ReadFiles() + payer.workstation.ReadFiles(), Not(HasSubstr(token)));
  }
}

// Tokens are the platform's business, and nothing stops one from being short.
TEST(Tokens, AShortOneLeavesTheRestOfALogLineAlone) {
  Hospital hospital;
  // A token of "1" would spoil ids, amounts and telephone numbers if the mask replaced its text
  // wherever it occurs.
  hospital.EditAnswers("1191", [](Json& answer) { answer["output"]["cardinfo"]["cardtoken"] = "1"; });
  Kiosk kiosk(hospital);
  ASSERT_TRUE(kiosk.ReadCard().ok());
  EXPECT_EQ(hospital.Scalar("select 社保卡令牌 from 自助机智慧医保数据 where 病人ID = 1001"), "1");

  const std::string logs = kiosk.workstation.ReadFiles();
  EXPECT_THAT(logs, HasSubstr("Qvmx_自助机智慧医保('53000001',1001,310,"));
  // The mask covers the token's own argument, while the digits 1 in the other arguments and in the
  // telephone number stay.
  EXPECT_THAT(logs, HasSubstr(",'530000198005170011','******')"));
  EXPECT_THAT(logs, HasSubstr("<lxdh>13800000001</lxdh>"));
}

}  // namespace
}  // namespace brellin::test
