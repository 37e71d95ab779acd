/*
 * Checks the trace, error and debug logs, and the masking that keeps tokens out of them. The
 * LogFiles tests write through one Logs object and then look at the files and message boxes left
 * on a simulated workstation. Stamps come from the simulated hospital server or from the
 * workstation, depending on the method called. The TokenMasking tests work without files: a
 * TokenMask may first be given tokens through Remember, and Apply then returns the masked text.
 */
#include "foundation/logs.h"

#include "connected_his.h"
#include "foundation/procedure_call.h"

namespace brellin::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;

class LogFiles : public ConnectedHis {
 protected:
  // The day is given as eight digits, as in 20250324, because the trace has a file for each date.
  std::string TraceOf(const std::string& day) const {
    return terminal.workstation.ReadFiles("C:\\云南智慧医保调用日志\\TstLog_" + day + ".LOG");
  }

  // Every test gets a new fixture and so a new Logs, whose version line is still to be written.
  Logs logs{his};
  const std::string version_line = "医保部件版本号:" + ToUtf8(kProductVersion) + "\r\n";
};

TEST_F(LogFiles, TheTraceOpensWithTheVersionAndGivesEachCaptionOneColon) {
  // A colon at the end of a caption, ASCII or full width, is replaced by a single full-width one.
  // Colons and line breaks in the text itself stay, and an empty caption still gets its colon.
  logs.WriteTraceLog(u"【数据连接】", u"成功");
  logs.WriteTraceLog(u"入参:", u"a:b");
  logs.WriteTraceLog(u"入参：", u"two\r\nlines");
  logs.WriteTraceLog(u"", u"end", /*separator=*/true);

  EXPECT_EQ(TraceOf("20250324"), version_line +
                                     "[2025-03-24 09:05:07]【数据连接】：成功\r\n"
                                     "[2025-03-24 09:05:07]入参：a:b\r\n"
                                     "[2025-03-24 09:05:07]入参：two\r\nlines\r\n"
                                     "[2025-03-24 09:05:07]：end\r\n" +
                                     std::string(50, '-') + "\r\n");
  EXPECT_EQ(hospital.commands.size(), 4) << "one reading of the server's clock for each entry";
}

TEST_F(LogFiles, TheWorkstationsDateNamesTheTraceWhicheverClockStampsTheLine) {
  logs.WriteTraceLog(u"today", u"");
  hospital.ClearJournals();
  // One day and five hours ahead: 24 March 09:05:07 on the server is 25 March 14:05:07 on the
  // workstation. The two clocks therefore disagree on the date as well as the time.
  terminal.workstation.clock_offset = DateTime::kSecondsPerDay + 5 * 3'600;
  logs.WriteTraceLog(u"server", u"");
  logs.WriteTraceLogLocal(u"local", u"");

  // The new day's file has no version line, since that went out with the first entry. It is
  // written once for a Logs object, not once for a file.
  EXPECT_EQ(TraceOf("20250325"), "[2025-03-24 09:05:07]server：\r\n[2025-03-25 14:05:07]local：\r\n");
  // The one command is the clock reading for WriteTraceLog; WriteTraceLogLocal asks the server
  // nothing.
  EXPECT_EQ(hospital.commands.size(), 1);
}

TEST_F(LogFiles, ATraceEntryThatFailsIsLostAfterABoxAndTheVersionWaitsForTheNext) {
  his.gstrSysName = u"示例系统";
  // The fault hits the clock reading of the first entry and is used up by it, so the second entry
  // goes through.
  hospital.his.faults().Add({.message = "no clock"});
  logs.WriteTraceLog(u"lost", u"");
  logs.WriteTraceLog(u"kept", u"");

  EXPECT_THAT(terminal.dialogs.boxes,
              ElementsAre(testing::FieldsAre(HasSubstr("no clock"), 4096, "示例系统")));
  // The version line may count as written only after an entry has reached the file. Otherwise the
  // lost entry would have taken it along.
  EXPECT_EQ(terminal.Trace(), version_line + "[2025-03-24 09:05:07]kept：\r\n");
}

TEST_F(LogFiles, BusinessErrorsAndAllOthersGoToSeparateFiles) {
  logs.ErrLog(u"模块", u"过程", u"9999", u"拒绝");
  logs.ErrLog(u"m", u"p", u"-2147217900", u"ORA");

  // Both files share this stem and differ in the extension: 9999 goes to .txt, the negative
  // database number to .Log.
  const std::string stem = "D:\\一卡通\\错误日志\\ErrLog20250324";
  EXPECT_EQ(terminal.workstation.ReadFiles(stem + ".txt"),
            "出错对象：模块\r\n事件对象：过程\r\n错误号：9999\r\n错误描述：拒绝\r\n");
  EXPECT_EQ(terminal.workstation.ReadFiles(stem + ".Log"),
            "出错对象：m\r\n事件对象：p\r\n错误号：-2147217900\r\n错误描述：ORA\r\n");
}

TEST_F(LogFiles, WithoutItsDriveAnErrorIsLostSilently) {
  // The error log's folder lies on D:, so without the drive there is nowhere to write. ErrLog must
  // then neither raise nor show a box.
  terminal.workstation.folders.erase("D:");
  logs.ErrLog(u"m", u"p", u"5", u"d");

  EXPECT_THAT(terminal.workstation.files, IsEmpty());
  EXPECT_THAT(terminal.dialogs.boxes, IsEmpty());
}

TEST_F(LogFiles, TheDebugSettingIsReadAnewForEachText) {
  // The setting is changed between calls on the same Logs, so a value kept from an earlier call
  // would show. Its leading number decides: 1 gives a box, 2 (file) counts as 2 and gives a file,
  // and 3 or a text without a number gives nothing. 40000 is beyond a 16-bit integer and ends in
  // an overflow box. Each text repeats its setting, which tells the results apart.
  for (const char* setting : {"", "on", "1", "2 (file)", "3", "40000"}) {
    terminal.settings.Set("医保", "调试", setting);
    logs.DebugInfo(FromUtf8(setting), Logs::kDebugModeFromSettings);
  }

  EXPECT_THAT(terminal.dialogs.boxes, ElementsAre(Box{"1", 4096, "调试信息输出"}, Box{"溢出", 4096, ""}));
  EXPECT_THAT(terminal.workstation.files, ElementsAre(Key("C:\\Brellin\\调试信息.Log")));
  EXPECT_EQ(terminal.DebugLog(), "2 (file)\r\n");
}

TEST_F(LogFiles, NoFileTakesAToken) {
  logs.tokens().Remember(u"SECRET");
  logs.WriteTraceLog(u"入参", u"Qvmx_自助机智慧医保('SECRET',1)");
  logs.ErrLog(u"m", u"p", u"5", u"Qvmx_自助机智慧医保('SECRET',1)");
  // The mode is passed directly here, so the text goes to the file whatever the debug setting
  // says.
  logs.DebugInfo(u"Qvmx_自助机智慧医保('SECRET',1)", 2);

  for (const std::string& file : {terminal.Trace(), terminal.ErrorLog(), terminal.DebugLog()}) {
    EXPECT_THAT(file, EndsWith("Qvmx_自助机智慧医保('******',1)\r\n"));
  }
}

TEST(TokenMasking, HidesATokenMemberWhoseValueItHasNeverSeen) {
  // A quoted value is hidden up to its real end, past an escaped quote, or to the end of the text
  // if it is cut short. A bare value such as 12 is replaced without gaining quotes. Empty and null
  // values hold nothing to hide and stay, as does the member's name in running text.
  const std::pair<TextView, TextView> cases[] = {
      {uR"({"cardtoken":"A\"B","ectoken" : "C","n":"D"})",
       uR"({"cardtoken":"******","ectoken" : "******","n":"D"})"},
      {u"{ectoken:'A',cardtoken:12}", u"{ectoken:'******',cardtoken:******}"},
      {uR"({"cardtoken":"broken of)", uR"({"cardtoken":"******)"},
      {uR"({"cardtoken":"","ectoken":null} no cardtoken)",
       uR"({"cardtoken":"","ectoken":null} no cardtoken)"},
  };
  // The mask has been told no token, so the member's name alone has to give the value away.
  for (const auto& [text, masked] : cases) EXPECT_EQ(TokenMask().Apply(text), masked);
}

TEST(TokenMasking, HidesARememberedTokenInEverySpelling) {
  constexpr TextView kToken = uR"(a'b\c"d-9f)";
  TokenMask mask;
  // An empty token must add nothing, since an empty text is found at every position.
  mask.Remember(u"");
  mask.Remember(kToken);

  EXPECT_EQ(mask.Apply(kToken), u"******");
  EXPECT_EQ(mask.Apply(ProcedureCall(u"p", kToken).text()), u"p('******')");
  // JSON texts lack the apostrophe and escape the quote. The backslash appears escaped in one
  // spelling and as a slash in the other, and both must be recognised.
  EXPECT_EQ(mask.Apply(uR"({"written":"ab\\c\"d-9f","sent":"ab/c\"d-9f"})"),
            uR"({"written":"******","sent":"******"})");
}

TEST(TokenMasking, HidesALongTokenWhereItStandsWholeAndAShortOneOnlyAsAValue) {
  // A long token, nine characters here, is hidden wherever no letter or digit touches it. A short
  // one, up to seven here, could be part of an ordinary amount or count. It is hidden just as the
  // value of mdtrt_cert_no or as a whole quoted argument of the Qvmx_自助机智慧医保 call, in any letter
  // case.
  const struct {
    TextView token;
    // In ('1',1,'01', '1' ,'1x') the first and fourth arguments go, as the others are not the
    // quoted token itself. Arguments of a nested To_Date are left alone, and brackets inside
    // quotes do not end the call.
    TextView text;
    TextView masked;
  } cases[] = {
      {u"K7f3a9c1e", u"卡K7f3a9c1e。|K7f3a9c1e|p('K7f3a9c1e',1)", u"卡******。|******|p('******',1)"},
      {u"K7f3a9c1e", u"XK7f3a9c1e K7f3a9c1e2 K7f3a9c1eK7f3a9c1e",
       u"XK7f3a9c1e K7f3a9c1e2 K7f3a9c1eK7f3a9c1e"},
      {u"1", uR"({"cnt":"1","mdtrt_cert_no" : "1","sn":1,"l":["1"]})",
       uR"({"cnt":"1","mdtrt_cert_no" : "******","sn":1,"l":["1"]})"},
      {u"1", u"qvmx_自助机智慧医保('1',1,'01', '1' ,'1x')",
       u"qvmx_自助机智慧医保('******',1,'01', '******' ,'1x')"},
      {u"1", u"YN_平台结算异常_Insert(450,'2207','1')", u"YN_平台结算异常_Insert(450,'2207','1')"},
      {u"1", u"第1次，金额12.1元，卡号1", u"第1次，金额12.1元，卡号1"},
      {u"a'b", uR"(Qvmx_自助机智慧医保('a''b') {"mdtrt_cert_no":"ab","psn_no":"ab"} a'b)",
       uR"(Qvmx_自助机智慧医保('******') {"mdtrt_cert_no":"******","psn_no":"ab"} a'b)"},
      {u"1234567", uR"(<html>1234567</html> {"xmdtrt_cert_no":"1234567")",
       uR"(<html>1234567</html> {"xmdtrt_cert_no":"1234567")"},
      // The card reading's call text, whatever its other arguments hold.
      {u"AB12", u"Qvmx_自助机智慧医保('53000001',1001,310,'张示例(副卡)','AB12')",
       u"Qvmx_自助机智慧医保('53000001',1001,310,'张示例(副卡)','******')"},
      {u"AB12", u"Qvmx_自助机智慧医保('O''Neil (2'') ,x','AB12',To_Date('2024-01-02','YYYY-MM-DD'))",
       u"Qvmx_自助机智慧医保('O''Neil (2'') ,x','******',To_Date('2024-01-02','YYYY-MM-DD'))"},
      {u"AB12", u"Qvmx_自助机智慧医保('AB12',To_Date('AB12','YYYY'),'AB12x',' AB12','AB12')",
       u"Qvmx_自助机智慧医保('******',To_Date('AB12','YYYY'),'AB12x',' AB12','******')"},
      {u"a'b", u"Qvmx_自助机智慧医保('(','a''b')", u"Qvmx_自助机智慧医保('(','******')"},
      // As the error log quotes it, with other call texts and prose after it, and cut short.
      {u"AB12",
       u"原始语句如下：\r\n\r\nQvmx_自助机智慧医保('(','AB12') p('AB12') AB12 'AB12' "
       u"YN_平台结算异常_Insert('X(Y)','AB12') Qvmx_自助机智慧医保_Old('AB12') qvmx_自助机智慧医保 ('(','AB12',",
       u"原始语句如下：\r\n\r\nQvmx_自助机智慧医保('(','******') p('AB12') AB12 'AB12' "
       u"YN_平台结算异常_Insert('X(Y)','AB12') Qvmx_自助机智慧医保_Old('AB12') qvmx_自助机智慧医保 ('(','******',"},
  };
  for (const auto& c : cases) {
    // A new mask for each case, because a token remembered from an earlier one could hide text
    // that this case expects to keep.
    TokenMask mask;
    mask.Remember(c.token);
    EXPECT_EQ(mask.Apply(c.text), c.masked) << testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace brellin::test
