/*
 * Drives one small transaction, ECHO, through the kiosk entry and the handler frame, and checks
 * the answer, the trace, the error log and the rows of the log table. The entry readies the
 * connection, reads the request, logs it, finds the code and logs the answer; the frame runs the
 * work, rolls back on failure and words the refusal. Tests swap in their own work to fail, write
 * or call again. The gateway lives through the whole test, so what one request leaves behind can
 * meet the next.
 */
#include "gateway/kiosk_entry.h"

#include "foundation/database.h"
#include "gateway/handler_frame.h"
#include "gateway/kiosk_answer.h"
#include "gateway_fixture.h"

namespace brellin::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// The text goes in unescaped, so a caller that wants markup characters as data must pass entities.
std::string Request(const std::string& say = "hi") {
  return "<request><timestamp>T1</timestamp><requestid>R1</requestid><params><say>" + say +
         "</say></params></request>";
}

// The message must already be escaped the way the answer will carry it.
std::string Refusal(const std::string& message) {
  return "<response>\r\n    <resultCode>1</resultCode>\r\n    <resultMessage>" + message +
         "</resultMessage>\r\n</response>";
}

// The entry and the handler frame around one transaction, ECHO, which does `work` and answers what it was
// told.
class KioskEntry : public NewGateway {
 protected:
  Answer Run(const std::string& request = Request(), TextView code = u"ECHO") {
    const KioskTransaction transactions[] = {{u"ECHO", [&](Text& out) { return Echo(out); }}};
    Text answer;
    const int16_t result = qvfRun(gateway, transactions, code, FromUtf8(request), answer);
    return Answer::Parse(result, ToUtf8(answer));
  }

  int16_t Echo(Text& out) {
    return RunHandler(gateway, {{u"mdlEcho", u"Echo"}, u"【回声出参】"}, out, [&] {
      // The work runs before the parameter is read, so an error thrown there replaces the echo.
      work();
      return TagLines({{u"said", RequestParameter(gateway.request, u"say")}, {u"empty", u""}});
    });
  }

  Table LogRows(const std::string& columns = "三方请求时间, 三方请求id, 交易号, 方向") {
    return hospital.Rows("select " + columns + " from Web交易日志");
  }

  // Leaves the transaction open: the work must commit it or fail, and the frame then rolls it
  // back.
  void WriteInTransaction() {
    BeginHandlerTransaction(gateway);
    ExecuteSQL(gateway.his, u"update 人员表 set 编号 = 'changed' where ID = 9002");
  }

  bool WriteStands() { return hospital.Scalar("select 编号 from 人员表 where ID = 9002") == "changed"; }

  std::function<void()> work = [] {};
};

TEST_F(KioskEntry, AServedRequestIsAnsweredTracedAndLogged) {
  const std::string request = Request(" it's ");
  const Answer answer = Run(request);

  // The returned 1 says that a handler answered, and the resultCode inside the answer says how it
  // went. A failed handler still returns 1, while a refusal by the entry itself returns 0.
  EXPECT_EQ(answer.result, 1);
  EXPECT_EQ(answer.text,
            "<response>\r\n"
            "    <resultCode>0</resultCode>\r\n"
            "    <resultMessage></resultMessage>\r\n"
            "    <result>\r\n"
            "    <said> it's </said>\r\n"
            "    <empty></empty>\r\n"
            "    </result>\r\n"
            "</response>");
  EXPECT_THAT(TraceEntries(), ElementsAre("【调用his动态库】：成功", StartsWith("【初始化人员】："),
                                          "【数据连接】：正常", "【入参类型判断】：正常",
                                          "【ECHO】入参：" + request, "【回声出参】：" + answer.text));
  EXPECT_EQ(LogRows("*"),
            (Table{{"2025-03-24 09:05:07", "T1", "R1", "ECHO", "输入", request, "自助机"},
                   {"2025-03-24 09:05:07", "T1", "R1", "ECHO", "输出", answer.text, "自助机"}}));
  EXPECT_EQ(terminal.ErrorLog(), "");
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(KioskEntry, ACodeMustMatchExactly) {
  for (const TextView code : {u"echo", u"ECHO ", u""}) {
    // Clears the files between the codes but not the log table, which is why six rows are expected
    // at the end.
    Forget();
    const Answer answer = Run(Request(), code);
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(answer.text, Refusal("未知请求！"));
    EXPECT_EQ(terminal.ErrorLog(),
              "出错对象：qvfRun\r\n事件对象：Brellin\r\n错误号：9999\r\n错误描述：未知请求！\r\n");
  }
  EXPECT_EQ(LogRows("方向"), (Table{{"输入"}, {"异常"}, {"输入"}, {"异常"}, {"输入"}, {"异常"}}));
}

TEST_F(KioskEntry, WhatIsNoXmlOrHasADoctypeIsRefusedAndTheNextRequestServed) {
  // The third text holds a complete valid request, so the doctype alone gets it refused.
  for (const std::string& request : Texts{"", "<request>", "<!DOCTYPE request []>" + Request()}) {
    const Answer answer = Run(request);
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(answer.text, Refusal("传入参数XML不能解析！"));
  }
  // Empty elements are enough; they only have to be present.
  EXPECT_TRUE(Run("<request><timestamp/><requestid/><params><say/></params></request>").ok());
}

TEST_F(KioskEntry, ARequestThatFailsEarlyIsNotLoggedUnderItsPredecessorsValues) {
  Run();
  // Nothing could be read from this text, so both identifiers must be NULL and not the T1 and R1
  // of the request before. The code comes as an argument and is logged even so.
  EXPECT_EQ(Run("no XML", u"SECOND").result, 0);
  EXPECT_EQ(Run("<request><timestamp>T3</timestamp></request>", u"ECHO").result, 0);
  EXPECT_EQ(Run("<request><requestid>R4</requestid></request>", u"ECHO").result, 0);

  EXPECT_EQ(LogRows(), (Table{{"T1", "R1", "ECHO", "输入"},
                              {"T1", "R1", "ECHO", "输出"},
                              {"NULL", "NULL", "SECOND", "异常"},
                              {"T3", "NULL", "ECHO", "异常"},
                              {"NULL", "R4", "ECHO", "异常"}}));
}

TEST_F(KioskEntry, NoValueCanBreakOrForgeAnAnswer) {
  const Answer echo = Run(Request("A&amp;B&lt;/said&gt;"));
  EXPECT_THAT(echo.text, HasSubstr("<said>A&amp;B&lt;/said&gt;</said>"));

  // The control character, U+FFFF and the surrogates in the wrong order cannot stand in XML and
  // must be missing from the answer. The tab and the proper surrogate pair stay.
  work = [] { Refuse(u"<a>\x01\xFFFF\t\U00020000", Text{0xDC00, 0xD800}); };
  EXPECT_EQ(Run().text, Refusal("&lt;a&gt;\t\U00020000"));
}

TEST_F(KioskEntry, ReconnectsAndReloadsTheOperatorOnlyWhenTheProbeFails) {
  Run();
  // The new name is not noticed while the connection still answers, because the operator is read
  // again only after a reconnect.
  hospital.his.RunScript("UPDATE 人员表 SET 姓名 = '新名字' WHERE ID = 9001");
  Run();
  EXPECT_EQ(gateway.his.UserInfo.姓名, u"自助机");

  hospital.his.DropConnections();
  EXPECT_TRUE(Run().ok());
  EXPECT_EQ(gateway.his.UserInfo.姓名, u"新名字");
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(KioskEntry, AnOperatorWhoWasNotLoadedIsLoadedByTheNextRequest) {
  // The connection opens but loading the operator fails, which leaves the ID at 0. The next
  // request has to load the operator although its connection is good.
  hospital.his.faults().Add({.matching = "上机人员表"});
  Run();
  ASSERT_EQ(gateway.his.UserInfo.ID, 0);
  Run();
  EXPECT_EQ(gateway.his.UserInfo.ID, 9001);
}

TEST_F(KioskEntry, ServesWithoutTheHisComponentsAndKeepsTryingToCreateThem) {
  terminal.components.creation_fails = true;
  EXPECT_TRUE(Run().ok());
  terminal.components.creation_fails = false;
  EXPECT_TRUE(Run().ok());
  EXPECT_TRUE(terminal.components.created);
}

TEST_F(KioskEntry, WithoutADatabaseTheAnswerSaysWhyAndNothingElseHappens) {
  hospital.his.faults().Add({.matching = "OPEN", .message = "no <listener>"});
  const Answer unreachable = Run();
  EXPECT_EQ(unreachable.result, 0);
  // The caller gets the database's own reason, while the files on the workstation must not contain
  // the password.
  EXPECT_THAT(unreachable.message, HasSubstr("no <listener>"));
  EXPECT_THAT(terminal.workstation.ReadFiles(), testing::Not(HasSubstr("sample-password")));

  terminal.settings.SetConnectionString("");
  const Answer unconfigured = Run();
  EXPECT_EQ(unconfigured.result, 0);
  EXPECT_THAT(unconfigured.message, HasSubstr("ConnectionString"));
  EXPECT_THAT(LogRows(), IsEmpty());
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(KioskEntry, ARowThatCannotBeStoredGivesWayToItsReason) {
  // Only the first insert fails. A second row takes its place with the reason as its content, and
  // the request is still served.
  hospital.his.faults().Add({.matching = "Web交易日志", .message = "too large"});
  EXPECT_TRUE(Run().ok());

  EXPECT_THAT(LogRows("三方请求id, 方向, 内容"),
              ElementsAre(ElementsAre("R1", "输入",
                                      testing::AllOf(StartsWith("日志写入错误:"), HasSubstr("too large"))),
                          ElementsAre("R1", "输出", _)));
}

TEST_F(KioskEntry, AnUnloggableRequestIsNotServedButAnUnloggableAnswerStands) {
  int served = 0;
  work = [&] { ++served; };
  // Two faults hit both the row and its substitute, so the request ends before its work runs.
  hospital.his.faults().Add({.matching = "Web交易日志", .count = 2});
  EXPECT_EQ(Run().result, 0);
  EXPECT_EQ(served, 0);

  // The input row passes as the first match, then the answer's row and its substitute fail. By
  // then the work is done, so the answer stands.
  hospital.his.faults().Add({.matching = "Web交易日志", .first = 2, .count = 2});
  EXPECT_TRUE(Run().ok());
  // The first row belongs to the request that was not served, the second to the one whose answer
  // could not be logged.
  EXPECT_EQ(LogRows("方向"), (Table{{"异常"}, {"输入"}}));
}

TEST_F(KioskEntry, ANestedCallIsRefusedAndLeavesTheRunningRequestAlone) {
  Answer nested;
  work = [&] {
    WriteInTransaction();
    // The error log quotes the last statement, so a nested call must not replace it with one of
    // its own.
    const Text last_statement = gateway.his.gstrSQL;
    nested = Run("<request><timestamp>T2</timestamp><requestid>R2</requestid></request>", u"OTHER");
    EXPECT_EQ(gateway.his.gstrSQL, last_statement);
    // This commit works only if the nested call left the outer transaction open.
    CommitHandlerTransaction(gateway);
  };
  EXPECT_EQ(Run()["said"], "hi");

  EXPECT_EQ(nested.result, 0);
  EXPECT_EQ(nested.code, "1");
  EXPECT_TRUE(WriteStands());
  EXPECT_EQ(LogRows(), (Table{{"T1", "R1", "ECHO", "输入"}, {"T1", "R1", "ECHO", "输出"}}));
}

using HandlerFrame = KioskEntry;

TEST_F(HandlerFrame, AFailureIsRolledBackLoggedWithItsStatementAndAnswered) {
  work = [&] {
    WriteInTransaction();
    // The user sees only what stands between the two markers; the ORA number in front and the line
    // number behind are cut off.
    throw Error(-20'101, u"ORA-20101: [TARVEX]号源已满[TARVEX] at line 7");
  };
  const Answer answer = Run();

  EXPECT_EQ(answer.result, 1);
  EXPECT_EQ(answer.text, Refusal("号源已满"));
  EXPECT_FALSE(WriteStands());
  // The statement quoted here is the update that was rolled back. It goes to the log and not into
  // the answer.
  EXPECT_EQ(terminal.ErrorLog(),
            "出错对象：mdlEcho\r\n事件对象：Echo\r\n错误号：-20101\r\n"
            "错误描述：号源已满,前一次SQL:update 人员表 set 编号 = 'changed' where ID = 9002\r\n");
  EXPECT_EQ(TraceEntries().back(), "【回声出参】：" + answer.text);
  EXPECT_EQ(LogRows("方向"), (Table{{"输入"}, {"异常"}}));
}

TEST_F(HandlerFrame, OnlyTheTextAfterAMarkerReachesTheUser) {
  // Without a marker the whole text counts, a single marker lets everything after it through, and
  // a second one ends the message. Case does not matter, so the last text gives Mixed and drops
  // the b.
  const std::pair<TextView, TextView> cases[] = {
      {u"whole", u"whole"}, {u"ORA [TARVEX]rest", u"rest"}, {u"[tarvex]Mixed[Tarvex]b[TARVEX]", u"Mixed"}};
  for (const auto& [description, message] : cases) EXPECT_EQ(UserMessage(Error(1, description)), message);
}

TEST_F(HandlerFrame, AMissingParameterOrAClosedConnectionIsTheHandlersFailure) {
  const Answer answer = Run("<request><timestamp/><requestid/><params/></request>");
  EXPECT_EQ(answer.result, 1);
  EXPECT_EQ(answer.code, "1");

  gateway.his.gcnOracle.reset();
  Text out;
  // Called without the entry, so that the frame itself meets the missing connection.
  EXPECT_EQ(Echo(out), 1);
  EXPECT_EQ(ToUtf8(out), Refusal("医院服务器连接失败！"));
}

TEST_F(HandlerFrame, AFailedRollbackNeitherHidesTheFirstErrorNorSpoilsTheNextRequest) {
  hospital.his.faults().Add({.matching = "ROLLBACK"});
  work = [&] {
    WriteInTransaction();
    Refuse(u"第一个错误");
  };
  const Answer answer = Run();
  EXPECT_EQ(answer.result, 1);
  EXPECT_EQ(answer.message, "第一个错误");
  // The flag must be cleared even though the rollback failed, or the next request would start as
  // if it were inside a transaction.
  EXPECT_FALSE(gateway.request.gblnInTrans);

  // If the first request's transaction were still alive, this commit would make its write
  // permanent, which the last check would show.
  work = [&] {
    BeginHandlerTransaction(gateway);
    CommitHandlerTransaction(gateway);
  };
  EXPECT_TRUE(Run().ok());
  EXPECT_FALSE(WriteStands());
}

}  // namespace
}  // namespace brellin::test
