/*
 * Checks both ends of a procedure call text: ProcedureCall writes one from values, and
 * ExecuteProcedure takes one apart into a command with typed parameters. The tests look at the
 * command that the simulated database recorded, or at the error if the text was refused. Sending
 * built texts through the parser shows that a value stays one argument whatever characters it
 * holds.
 */
#include "foundation/procedure_call.h"

#include "connected_his.h"

namespace brellin::test {
namespace {

using testing::IsEmpty;

class CallTexts : public ConnectedHis {
 protected:
  // What reaches the database, which knows no procedure p and says so.
  Command Sent(TextView call_text) {
    // Without this, a text refused before sending could pass off the command of an earlier call as
    // its own.
    hospital.ClearJournals();
    EXPECT_LT(FailureOf(call_text).number, 0);
    // The last command is the call itself; a SYSDATE in the text puts a reading of the clock
    // before it.
    return hospital.commands.at(hospital.commands.size() - 1);
  }

  Error FailureOf(TextView call_text) {
    return ErrorOf([&] { ExecuteProcedure(his, call_text, u""); });
  }
};

TEST_F(CallTexts, EveryLiteralBecomesATypedParameter) {
  const Command call = Sent(
      u" pkg.p( 1, -1.5e2 ,'it''s','a,b(c','x''||y','',null,SysDate,"
      u"To_Date('2025-03-24 10:00:00','YYYY-MM-DD HH24:MI:SS'),TO_DATE('2025-03-25','YYYY-MM-DD'),"
      u"to_date('','YYYY-MM-DD')) ");

  EXPECT_EQ(call.text, u"Call pkg.p(?,?,?,?,?,?,?,?,?,?,?)");
  // Each line gives name, type, size and value. Commas, brackets and || inside quotes are plain
  // characters, so 'a,b(c' is one argument and 'x''||y' is read as x'||y. An empty literal stays
  // an empty text, while the word null and a To_Date of an empty text become nulls.
  EXPECT_EQ(ParametersOf(call), (Texts{
                                    "PAR0 139 30 1",
                                    "PAR1 139 30 -150",
                                    "PAR2 200 200 it's",
                                    "PAR3 200 200 a,b(c",
                                    "PAR4 200 200 x'||y",
                                    "PAR5 200 200 ",
                                    "PAR6 200 200 NULL",
                                    "PAR7 135 0 2025-03-24 09:05:07",
                                    "PAR8 135 0 2025-03-24 10:00:00",
                                    "PAR9 135 0 2025-03-25 00:00:00",
                                    "PAR10 139 0 NULL",
                                }));
  for (const TextView bare : {u"p", u"p()", u" p ( ) "}) EXPECT_EQ(Sent(bare).text, u"Call p()");
}

TEST_F(CallTexts, ATextIsLongFromTwoThousandAnsiBytesOn) {
  // A Chinese character counts as two ANSI bytes: 999 of them and one letter make 1,999, and 1,000
  // make 2,000, the first size of the long type.
  const Command call = Sent(ProcedureCall(u"p", Text(999, u'中') + u"a", Text(1'000, u'中')).text());

  EXPECT_EQ(call.parameters.at(0).type, ParameterType::kText);
  EXPECT_EQ(call.parameters.at(0).size, 1'999);
  EXPECT_EQ(call.parameters.at(1).type, ParameterType::kLongText);
  EXPECT_EQ(call.parameters.at(1).size, 2'000);
}

TEST_F(CallTexts, AllSysdatesOfACallShareOneReadingOfTheClock) {
  // The clock moves on a second with every command, so two separate readings would give the
  // parameters different values.
  hospital.on_command = [&](const Command&) { hospital.now = hospital.now.PlusSeconds(1); };
  const Command call = Sent(u"p(SYSDATE,SYSDATE)");

  EXPECT_EQ(call.parameters.at(0).value, call.parameters.at(1).value);
  // One reading of the clock and the call itself.
  EXPECT_EQ(hospital.commands.size(), 2);
}

TEST_F(CallTexts, ARefusedTextReachesNoDatabase) {
  // The whole text has to be checked before the clock is read: p(SYSDATE,abc) would otherwise
  // leave a command behind and break the last expectation of this test.
  for (const TextView text :
       {u"", u"()", u"p(", u"p(1", u"p(1) x", u"p(1,,2)", u"p(1,)", u"p(abc)", u"p(1+1)", u"p(1),(2)",
        u"p(SYSDATE,abc)", u"p(1e999999999)", u"p(To_Date('2025-02-30','YYYY-MM-DD'))",
        u"p(To_Date('2025-03-24', 'YYYY-MM-DD'))", u"p; drop table t"}) {
    EXPECT_NE(FailureOf(text).number, 0) << ToUtf8(text);
    // A refused text is still kept in gstrSQL, exactly as it was passed.
    EXPECT_EQ(his.gstrSQL, text);
  }
  for (const TextView text : {u" p('abc)", u"p(1,(2)", u"p(')"}) {
    const Error error = FailureOf(text);
    EXPECT_EQ(error.number, -2'147'483'645);
    // The procedure's name is given without the leading blank of the first text, but the statement
    // is quoted unchanged.
    EXPECT_EQ(error.description,
              Concat(u"调用 Oracle 过程\"p\"时，引号或括号书写不匹配。原始语句如下：\r\n\r\n", text));
  }
  EXPECT_THAT(hospital.commands, IsEmpty());
}

TEST_F(CallTexts, ACallTakesPartInTheOpenTransaction) {
  const ProcedureCall call(u"YN_平台签到记录_Modify", 450, 9001, u"Q1", Argument::Day(hospital.now));
  his.Connection()->Begin();
  ExecuteProcedure(his, call, u"");
  // Nothing is visible before the commit, so the call neither commits by itself nor runs outside
  // the transaction.
  EXPECT_THAT(hospital.Rows("select * from YN_平台签到记录"), IsEmpty());

  his.Connection()->Commit();
  EXPECT_EQ(hospital.Rows("select * from YN_平台签到记录"),
            (Table{{"450", "9001", "Q1", "2025-03-24 00:00:00"}}));
}

TEST_F(CallTexts, TheBuilderWritesEachKindOfArgument) {
  // Numbers are written without exponent or leading zeros: 1e21 in full, and the text 007 as 7. A
  // null number becomes NULL, while an empty date becomes a To_Date of an empty text, which the
  // parser reads as null.
  EXPECT_EQ(
      ProcedureCall(u"p", -3, 0.5, 1e21, Currency::FromDouble(12.5), u"it's", hospital.now)
          .AddNulls(2)
          .Add(Argument::Number(u" 007 "), Argument::Number(kNull), Argument::Date(u""), Argument::Sysdate())
          .text(),
      u"p(-3,0.5,1000000000000000000000,12.5,'it''s',To_Date('2025-03-24 09:05:07','YYYY-MM-DD HH24:MI:SS'),"
      u"NULL,NULL,7,NULL,To_Date('','YYYY-MM-DD'),SYSDATE)");
}

TEST_F(CallTexts, NoValueAddsOrShiftsAnArgument) {
  for (const TextView hostile : {u"1,2", u"'", u"',1,'", u"a'),p('b", u"(", u"SYSDATE", u"2025-03-24','x"}) {
    // The 7 behind the value is the check: it must still be the second and last parameter. For the
    // value ',1,' the builder doubles both apostrophes and the parser undoes that.
    const Command call = Sent(ProcedureCall(u"p", hostile, 7).text());
    EXPECT_EQ(ParametersOf(call), (Texts{"PAR0 200 200 " + ToUtf8(hostile), "PAR1 139 30 7"}));
    // A number is written without quotes, so a text that is not a number has to be refused before
    // it gets into the call text.
    EXPECT_RAISES(Argument::Number(hostile), Fault::kTypeMismatch);
    EXPECT_RAISES(Argument::Date(hostile), Fault::kTypeMismatch);
  }
  // An empty text is refused as a number, although kNull is accepted and an empty text is accepted
  // as a date.
  EXPECT_RAISES(Argument::Number(u""), Fault::kTypeMismatch);
}

}  // namespace
}  // namespace brellin::test
