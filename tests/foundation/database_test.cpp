/*
 * Checks how statements reach the HIS's database and what comes back. Placeholders such as [1]
 * become ADO parameters, and the sample hospital records each command, so tests can compare text
 * and parameters or show that nothing ran. Further tests cover cursors, the server's clock and the
 * loading of the login user. They share his.gstrSQL, which keeps the last query but is left alone
 * by the clock.
 */
#include "foundation/database.h"

#include "connected_his.h"
#include "foundation/logs.h"
#include "foundation/operator.h"

namespace brellin::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

using Database = ConnectedHis;

// Parameters are numbered by occurrence, not by placeholder: [2] comes first and becomes PAR0, and
// its second use becomes PAR2. [abc] is no number and stays in the text, and a value without a
// placeholder is ignored.
TEST_F(Database, BindsEachOccurrenceOfAPlaceholderByItsValuesType) {
  const Command command = BindPlaceholders(
      his, u"a=[2] b=[1] c=[abc] d=[2] e=[3] f=[4]",
      {Value(u"it's"), Value(7), Value(ToDateTime(u"2025-03-24 10:00:00")), Value(0.5), Value(u"unused")});

  EXPECT_EQ(command.text, u"a=? b=? c=[abc] d=? e=? f=?");
  EXPECT_EQ(ParametersOf(command), (Texts{"PAR0 139 30 7", "PAR1 200 200 it's", "PAR2 139 30 7",
                                          "PAR3 135 0 2025-03-24 10:00:00", "PAR4 139 30 0.5"}));
}

// A Chinese character takes two bytes, so 150 of them need 300. The size must fit a 16-bit
// integer: 32767 passes, while 16384 characters make 32768 and overflow.
TEST_F(Database, SizesATextInAnsiBytes) {
  EXPECT_EQ(BindPlaceholders(his, u"[1]", {Value(Text(150, u'中'))}).parameters.at(0).size, 300);
  EXPECT_EQ(BindPlaceholders(his, u"[1]", {Value(Text(32'767, u'a'))}).parameters.at(0).size, 32'767);
  EXPECT_RAISES(BindPlaceholders(his, u"[1]", {Value(Text(16'384, u'中'))}), Fault::kOverflow);
}

// The suffix is the element's index: [1] gives 10, then 11 even with the plain [2] between them.
// The list [3] makes [1] start again at 10. Asking for more elements than a list has is an error.
TEST_F(Database, AListGivesItsElementsInTurnAndStartsAgainAfterAnotherList) {
  const Command command = BindPlaceholders(his, u"[1],[2],[1],[3],[1]",
                                           {std::vector<Value>{10, 11}, Value(20), std::vector<Value>{30}});

  EXPECT_EQ(ParametersOf(command), (Texts{"PAR0_0 139 30 10", "PAR1 139 30 20", "PAR2_1 139 30 11",
                                          "PAR3_0 139 30 30", "PAR4_0 139 30 10"}));
  EXPECT_RAISES(BindPlaceholders(his, u"[1],[1]", {std::vector<Value>{10}}), Fault::kSubscriptOutOfRange);
}

TEST_F(Database, ABadPlaceholderExecutesNothing) {
  const std::pair<TextView, Fault> cases[] = {
      {u"[0]", Fault::kSubscriptOutOfRange},  {u"[3]", Fault::kSubscriptOutOfRange},
      {u"[-1]", Fault::kSubscriptOutOfRange}, {u"[99999]", Fault::kOverflow},
      {u"[1] [2", Fault::kInvalidArgument},
  };
  for (const auto& bad : cases) {
    EXPECT_RAISES(OpenSQLRecord(his, bad.first, u"", 1, 2), bad.second) << ToUtf8(bad.first);
  }
  EXPECT_THAT(hospital.commands, IsEmpty());
}

TEST_F(Database, AQueryGivesRowsAndIsRememberedEvenWhenItFails) {
  constexpr TextView kQuery = u"select 名称 from 部门表 where ID=[1]";
  EXPECT_EQ(OpenSQLRecord(his, kQuery, u"", 11)[u"名称"], u"内科");
  EXPECT_TRUE(RecordIsEmpty(OpenSQLRecord(his, kQuery, u"", 0)));

  // Cleared first, so that the text found afterwards can only come from the failing call. It is
  // kept with its placeholder, as passed in.
  his.gstrSQL.clear();
  EXPECT_LT(ErrorOf([&] { OpenSQLRecord(his, kQuery, u"", kNull); }).number, 0) << "a null is not bound";
  EXPECT_EQ(his.gstrSQL, kQuery);
}

TEST_F(Database, ACursorsParametersAreNamedByTheirPosition) {
  // The error is caught and dropped because only the recorded command matters. The Boolean in
  // second place is not bound but still counts, so the text after it is P2 and not P1.
  ErrorOf([&] { OpenCursor(his, u"", u"", u"Unknown", {1, true, u"abc"}); });

  EXPECT_EQ(hospital.commands.at(0).text, u"Unknown");
  EXPECT_EQ(ParametersOf(hospital.commands.at(0)), (Texts{"P0 139 30 1", "P2 200 10 abc"}));
}

TEST_F(Database, AsksTheServerForItsClockEachTimeWithoutForgettingTheLastStatement) {
  his.gstrSQL = u"the last statement";
  EXPECT_EQ(GetServerDate(his), hospital.now);
  hospital.now = hospital.now.PlusSeconds(1);
  EXPECT_EQ(GetServerDate(his), hospital.now);
  EXPECT_EQ(hospital.commands.back().text, u"QVTOOLS.B_Public.Get_Current_Date");
  EXPECT_EQ(his.gstrSQL, u"the last statement");

  // Makes the cursor return no row. The result is then the zero date, 1899-12-30, and not an
  // error.
  hospital.his.RunScript("UPDATE 游标过程 SET 语句 = 'Select Sysdate From Dual Where 1 = 0'");
  EXPECT_EQ(GetServerDate(his).ToText(), u"1899-12-30 00:00:00");

  constexpr int32_t kProvidersObjectIsClosed = 3704;
  his.gcnOracle.reset();
  EXPECT_RAISES(GetServerDate(his), kProvidersObjectIsClosed);
}

class OperatorIdentity : public ConnectedHis {
 protected:
  // Returns the fields as they stand after the call, whether it succeeded or not, so a test can
  // see what a failed load left in place.
  Texts Load() {
    GetUserInfo(his, logs);
    const Operator& user = his.UserInfo;
    return {std::to_string(user.ID), ToUtf8(user.编号),     std::to_string(user.部门ID),
            ToUtf8(user.姓名),       ToUtf8(user.部门名称), ToUtf8(user.用户名)};
  }

  Logs logs{his};
  const Texts the_kiosk = {"9001", "Z001", "10", "自助机", "门诊收费室", "KIOSK"};
};

// Person 9001 gets three departments, and only 10 has a 1 in the last column. It stands between
// the other two, so taking the first or the last row would give a wrong answer.
TEST_F(OperatorIdentity, IsTheLoginUsersPersonInTheDefaultDepartment) {
  hospital.his.RunScript(R"(
      DELETE FROM 部门人员 WHERE 人员ID = 9001;
      INSERT INTO 部门人员 VALUES (11, 9001, 0), (10, 9001, 1), (12, 9001, 0);
      INSERT INTO 上机人员表 VALUES ('WU', 9003))");
  EXPECT_EQ(Load(), the_kiosk);
  EXPECT_THAT(terminal.Trace(), HasSubstr("]【初始化人员】：" + ToUtf8(his.gstrSQL) + "\r\n"));

  hospital.his.RunScript(
      "UPDATE V$session SET Username = 'WU'; UPDATE 人员表 SET 姓名 = NULL WHERE ID = 9003");
  // A null name is read as an empty text and the load goes on.
  EXPECT_EQ(Load(), (Texts{"9003", "Y002", "11", "", "内科", "WU"}));
}

TEST_F(OperatorIdentity, AFailedLoadIsSilentAndKeepsWhatItDidNotReach) {
  Load();
  hospital.his.faults().Add({.matching = "上机人员表"});
  EXPECT_EQ(Load(), the_kiosk);

  // WU has no row in 上机人员表 yet, so the load finds nobody and leaves the previous operator
  // untouched.
  hospital.his.RunScript("UPDATE V$session SET Username = 'WU'");
  EXPECT_EQ(Load(), the_kiosk);

  hospital.his.RunScript("INSERT INTO 上机人员表 VALUES ('WU', 9003); UPDATE 人员表 SET 编号 = NULL");
  // The fields are filled one after another: the ID is already 9003 when the null 编号 stops the
  // load, and the rest still belongs to the previous operator.
  EXPECT_EQ(Load(), (Texts{"9003", "Z001", "10", "自助机", "门诊收费室", "KIOSK"}));
  EXPECT_THAT(terminal.dialogs.boxes, IsEmpty());
}

}  // namespace
}  // namespace brellin::test
