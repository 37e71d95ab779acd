// clsBrellin through COM, with the production adapters between it and the stand-ins.
#include <array>
#include <future>
#include <regex>
#include <string>
#include <vector>

#include "sandbox_test.h"
#include "windows/encoding.h"

namespace brellin::test {
namespace {

using testing::HasSubstr;

// Sends clsBrellin the requests of a kiosk and checks the answers against the rows in the HIS, the
// settlements on the platform and the logs. The usual path is to stand a person at the reader,
// identify him, ask for a quote and pass its figures on to the settlement. Faults are set through
// the sandbox just before the step that is to fail, since an earlier step could use them up. A
// pre-settlement is remembered per thread, so a new Kiosk on the same thread can settle it.
class KioskEntry : public SandboxTest {
 protected:
  // The employee, patient 1001, reads his card and has his first bill pre-settled.
  Answer PreSettle() const {
    // The person must stand at the reader before Identify("2") reads the card. Tests call this
    // again for the same bill after a settlement that failed.
    sandbox(L"StandAtReader", {"employee"});
    const Kiosk kiosk;
    EXPECT_EQ(kiosk.Identify("2")["patid"], "1001");
    return kiosk.PreSettleBills("1001", "A0000001");
  }

  // Patient 1001's reservation of schedule 103, insured unless `changes` say otherwise.
  static Answer QuoteReservation(const Kiosk& kiosk, const std::string& reservation,
                                 const Params& changes = {}) {
    // The changes are laid over these defaults, so {"zfjsbz", "1"} replaces the "0" and leaves the
    // other fields alone.
    return kiosk.Send("BDRGH001", Request(Changed({{"patid", "1001"},
                                                   {"ksdm", ""},
                                                   {"ksmc", ""},
                                                   {"ysdm", ""},
                                                   {"ysxm", ""},
                                                   {"hm", "103"},
                                                   {"sj", ""},
                                                   {"sjd", ""},
                                                   {"czksfbz", "0"},
                                                   {"zfjsbz", "0"},
                                                   {"price", ""},
                                                   {"yyxh", reservation}},
                                                  changes)));
  }

  // R0000001 holds number 1 of clinic record 1031.
  static Answer CheckIn(const Kiosk& kiosk, const Answer& quote, const Params& changes = {}) {
    // The amounts come from the quote, and paymoney equals its ysje, so an unchanged check-in
    // agrees with it. A test can then alter one field to break one rule.
    return kiosk.Send("BDRGH002", Request(Changed({{"patid", "1001"},
                                                   {"ghxh", quote["ghxh"]},
                                                   {"hx", "1"},
                                                   {"hm", "103"},
                                                   {"jlid", "1031"},
                                                   {"zje", quote["zje"]},
                                                   {"ybzf", quote["ybzf"]},
                                                   {"ysje", quote["ysje"]},
                                                   {"paytype", "2"},
                                                   {"paymoney", quote["ysje"]},
                                                   {"paylsh", "PAY1"},
                                                   {"ptlsh", ""},
                                                   {"paytime", ""},
                                                   {"czksfbz", "0"},
                                                   {"zfjsbz", "0"}},
                                                  changes)));
  }

  // The defaults are taken by value. A tag already there is overwritten, and a new one is added.
  static Params Changed(Params params, const Params& changes) {
    for (const auto& [tag, value] : changes) params[tag] = value;
    return params;
  }

  // The maximum runs over all rows of the bill, so one row with a higher state is enough to make
  // it count as no longer open. A bill without rows is not open either.
  bool BillIsOpen() const {
    return HisValue("Select Max(记录状态) From 门诊费用记录 Where NO = 'A0000001'") == "0";
  }
};

// The layout is compared to the byte, line ends and indentation included. The message goes in as
// it is, so it must already be escaped.
std::string ErrorAnswer(const std::string& message) {
  return "<response>\r\n    <resultCode>1</resultCode>\r\n    <resultMessage>" + message +
         "</resultMessage>\r\n</response>";
}

// A second parser judges the answer. loadXML returns false for malformed text instead of raising
// an error.
bool IsWellFormed(const std::string& xml) {
  return LateBound(L"MSXML2.DOMDocument")(L"loadXML", {xml}).ToBool();
}

// The apartment is declared before the work runs and closed after it, so COM objects made inside
// the work must not outlive it. What it returns has to be plain data, such as an Answer.
template <typename Work>
auto OnAnotherThread(Work work) {
  return std::async(std::launch::async, [work] {
    const Apartment apartment;
    return work();
  });
}

TEST_F(KioskEntry, AnswersTheSameEarlyBoundAndLateBound) {
  const std::string request =
      Request({{"cardno", "880001"}, {"cardtype", "1"}, {"sfzh", ""}, {"hzxm", ""}, {"phone", ""}});
  const Answer early = Kiosk().Send("BMZXX010", request);
  ASSERT_TRUE(early.ok()) << early.xml;
  EXPECT_EQ(early["hzxm"], "张示例");
  EXPECT_EQ(early["birth"], "1980-05-17");
  EXPECT_EQ(early["zhye"], "200");

  const LateBound late(L"Brellin.clsBrellin");
  // An empty variant stands for a script variable that was never assigned; the call has to fill it
  // with the answer.
  Variant untouched_variable;
  // Late bound, the fourth parameter of fRun becomes the return value, so three arguments are
  // passed.
  EXPECT_EQ(late(L"fRun", {"BMZXX010", request, ByRef(untouched_variable)}).ToLong(), 1);
  EXPECT_EQ(untouched_variable.ToText(), early.xml);
}

TEST_F(KioskEntry, BadRequestGetsAnErrorAnswerAndTheNextIsServed) {
  // The file holds the card number of a known patient. If the external entity were expanded, the
  // request would succeed instead of giving the expected parse error.
  std::ofstream("C:\\secret.txt") << "880001";
  const std::string good =
      Request({{"cardno", "&card;"}, {"cardtype", "1"}, {"sfzh", ""}, {"hzxm", ""}, {"phone", ""}});
  const std::string not_xml = "传入参数XML不能解析！";
  // An empty message means that the wording is not fixed by this test.
  const struct {
    const char* name;
    std::string code, xml, message;
  } cases[] = {
      {"empty", "BMZXX010", "", not_xml},
      {"unclosed", "BMZXX010", "<request><params>", not_xml},
      {"huge and no XML", "BMZXX010", std::string(5'000'000, '<'), not_xml},
      {"huge", "NONE", Request({{"cardno", std::string(5'000'000, '8')}}), ""},
      {"internal entity", "BMZXX010", "<!DOCTYPE request [<!ENTITY card '880001'>]>" + good, not_xml},
      {"external entity", "BMZXX010",
       "<!DOCTYPE request [<!ENTITY card SYSTEM 'file:///C:/secret.txt'>]>" + good, not_xml},
      {"no request id", "BMZXX010", "<request><timestamp/></request>", ""},
      {"unknown code", "bmzxx010", Request({}), "未知请求！"},
  };
  const Kiosk kiosk;
  for (const auto& [name, code, xml, message] : cases) {
    SCOPED_TRACE(name);
    const Answer answer = kiosk.Send(code, xml);
    EXPECT_EQ(answer.result, 0);
    // Where no wording is given, the answer's own message is put into the expected text, so the
    // check covers the envelope around it.
    EXPECT_EQ(answer.xml, ErrorAnswer(message.empty() ? answer["resultMessage"] : message));
    EXPECT_TRUE(IsWellFormed(answer.xml));
    // The same object must serve a good request after each bad one, the two of five million
    // characters included.
    EXPECT_TRUE(kiosk.Identify("1", "880001").ok());
  }

  Bstr out;
  short result = -1;
  // By COM convention a null BSTR is an empty string, so this gets the same answer as the empty
  // request. With no place for the answer, the call can only fail by its HRESULT.
  EXPECT_EQ(kiosk->fRun(nullptr, nullptr, out.address(), &result), S_OK);
  EXPECT_EQ(out.text(), ErrorAnswer(not_xml));
  EXPECT_TRUE(FAILED(kiosk->fRun(nullptr, nullptr, nullptr, &result)));
  EXPECT_TRUE(kiosk.Identify("1", "880001").ok());
}

TEST_F(KioskEntry, EchoedParameterKeepsItsBlanksAndIsEscaped) {
  const Answer answer = Kiosk().Send(
      "BMZJF001",
      Request(
          {{"patid", "1001"}, {"cfxhhj", " &lt;a&amp; "}, {"czksfbz", "0"}, {"zfjsbz", "1"}, {"ybrc", ""}}));
  // The parameter reads " <a& " once parsed. It must come back with both blanks and with its two
  // special characters escaped again.
  EXPECT_THAT(answer["resultMessage"], HasSubstr("传入单据号【 &lt;a&amp; 】"));
  EXPECT_TRUE(IsWellFormed(answer.xml));
}

TEST_F(KioskEntry, ReadsAHealthCodeReplyThatIsIndentedOrInANamespace) {
  const Kiosk kiosk;
  // Indentation alone, a namespace alone, then both together.
  const struct {
    const char* indent;
    const char* name_space;
  } forms[] = {{"\t", ""}, {"", "urn:example:health-code"}, {"  ", "urn:example:health-code"}};
  for (const auto& [indent, name_space] : forms) {
    SCOPED_TRACE(testing::Message() << '"' << indent << "\" \"" << name_space << '"');
    sandbox(L"HealthCodeForm", {indent, name_space});
    const Answer answer = kiosk.Identify("8", "HC-RESIDENT");
    EXPECT_THAT(answer.xml, HasSubstr("<patid>1002</patid>"));
  }
}

TEST_F(KioskEntry, APersonAnswerWithoutTheIdentityMakesNoPatient) {
  const std::string patients = "Select Count(*) From 病人信息";
  const std::string before = HisValue(patients);
  sandbox(L"StandAtReader", {"newcomer"});
  const Kiosk kiosk;
  // One member is null and the other a single blank; both have to count as missing.
  const Params incomplete = {{"certno", R"({"output": {"baseinfo": {"certno": null}}})"},
                             {"psn_name", R"({"output": {"baseinfo": {"psn_name": " "}}})"}};
  for (const auto& [member, patch] : incomplete) {
    // An alteration holds for one answer. That is why Identify succeeds after the loop without
    // anything being reset.
    sandbox(L"AlterPlatform", {"1101", patch});
    EXPECT_EQ(kiosk.Identify("2").xml, ErrorAnswer("人员基本信息缺少【" + member + "】！"));
  }
  EXPECT_EQ(HisValue(patients), before);

  // The first call creates the patient and the second must find him, so the count rises by one,
  // not by two.
  EXPECT_EQ(kiosk.Identify("2")["patid"], "2001");
  EXPECT_EQ(kiosk.Identify("2")["patid"], "2001");
  EXPECT_EQ(HisValue(patients), std::to_string(std::stoi(before) + 1));
}

TEST_F(KioskEntry, ReconnectsAfterTheDatabaseWentAway) {
  const Kiosk kiosk;
  ASSERT_TRUE(kiosk.Identify("1", "880001").ok());

  // Dropping the connection forces a new one, and the refusal makes that first attempt fail. The
  // next request on the same object must connect by itself.
  sandbox(L"DropConnections");
  sandbox(L"FailHis", {"refusal", "OPEN"});
  const Answer while_away = kiosk.Identify("1", "880001");
  EXPECT_EQ(while_away.result, 0);
  EXPECT_THAT(while_away["resultMessage"], HasSubstr("ORA-"));

  EXPECT_EQ(kiosk.Identify("1", "880002")["patid"], "1002");
}

TEST_F(KioskEntry, StateBelongsToTheThreadAndOutlivesTheObject) {
  const Answer pre_settlement = PreSettle();
  ASSERT_TRUE(pre_settlement.ok()) << pre_settlement.xml;
  // The Kiosk of PreSettle is gone by now, so COM may unload the DLL if it agrees to that. The
  // pre-settlement has to survive this call.
  CoFreeUnusedLibrariesEx(0, 0);

  // The get() waits for the other thread, so its attempt is over before this thread settles the
  // same bill.
  const Answer elsewhere = OnAnotherThread([&] { return Kiosk().SettleBills("1001", pre_settlement); }).get();
  EXPECT_EQ(elsewhere["resultCode"], "1");
  EXPECT_TRUE(BillIsOpen());

  // A different object, but the thread that pre-settled, so the stored state is found.
  const Answer here = Kiosk().SettleBills("1001", pre_settlement);
  EXPECT_TRUE(here.ok()) << here.xml;
  EXPECT_FALSE(BillIsOpen());
  EXPECT_EQ(PlatformSettlements(), 1);
}

TEST_F(KioskEntry, TwoThreadsSettleAtOnce) {
  // There is one reader, so both people are identified one after the other before the threads
  // start. The threads then need the patient numbers alone.
  for (const char* person : {"employee", "resident"}) {
    sandbox(L"StandAtReader", {person});
    ASSERT_TRUE(Kiosk().Identify("2").ok());
  }
  const auto pay = [](const char* patid, const char* bill) {
    // Both steps run in one thread because the pre-settlement belongs to it. The arguments are
    // captured by value, as pay returns before the work is done.
    return OnAnotherThread([=] { return Kiosk().SettleBills(patid, Kiosk().PreSettleBills(patid, bill)); });
  };
  // The array starts both payments before the first get() waits, so they can overlap.
  for (auto& payment : std::array{pay("1001", "A0000001"), pay("1002", "A0000003")}) {
    const Answer answer = payment.get();
    EXPECT_TRUE(answer.ok()) << answer.xml;
  }
  EXPECT_EQ(PlatformSettlements(), 2);
}

TEST_F(KioskEntry, FailedWriteBackIsCorrectedOnThePlatform) {
  const Answer pre_settlement = PreSettle();
  // Set after PreSettle, so that the refused commit is the settlement's. By then the platform has
  // settled, and that has to be undone with 2601.
  sandbox(L"FailHis", {"refusal", "COMMIT"});
  EXPECT_EQ(Kiosk().SettleBills("1001", pre_settlement)["resultCode"], "1");

  EXPECT_THAT(standin::FromAnsi(ReadLogs(kTraceFolder)), HasSubstr("【2601】出参"));
  EXPECT_EQ(PlatformSettlements(), 0);
  EXPECT_TRUE(BillIsOpen());

  // The bill must be payable again after the correction.
  EXPECT_TRUE(Kiosk().SettleBills("1001", PreSettle()).ok());
}

// Read leniently, the trailing comma carries the infcode into a key, and the refusal passes as accepted.
TEST_F(KioskEntry, ACorrectionRefusedInARunTogetherAnswerNamesTheSettlementForReconciliation) {
  const Answer pre_settlement = PreSettle();
  sandbox(L"FailHis", {"refusal", "qv_门诊收费结算_modify"});
  // The comma after "a":1 makes this invalid JSON, although a lenient reader would get through it.
  // The infcode of -1 says that the correction was refused.
  sandbox(L"AnswerPlatform", {"2601", R"({"output":{"a":1,},"infcode":-1,"err_msg":"停保"})"});
  EXPECT_EQ(Kiosk().SettleBills("1001", pre_settlement)["resultCode"], "1");
  // The settlement stands on the platform while the bill is open in the HIS, which is the state a
  // person has to reconcile.
  EXPECT_EQ(PlatformSettlements(), 1);
  EXPECT_TRUE(BillIsOpen());

  // The matches point into this string, so it must stay alive while they are read.
  const std::string trace = standin::FromAnsi(ReadLogs(kTraceFolder));
  std::smatch sent, settled;
  ASSERT_TRUE(std::regex_search(trace, sent, std::regex(R"re("infno":"2207","msgid":"(\w+)")re")));
  ASSERT_TRUE(std::regex_search(
      trace, settled,
      std::regex(R"re("setlinfo":\{"mdtrt_id":"(\w+)","setl_id":"(\w+)","psn_no":"(\w+)")re")));
  // The log gives psn_no before the other two, unlike the platform's answer, hence group 3 ahead
  // of 1 and 2. The line end shows that nothing follows setl_id.
  EXPECT_THAT(standin::FromAnsi(ReadLogs(kErrorFolder)),
              HasSubstr("冲正未成功，请人工核对：msgid=" + sent.str(1) + " psn_no=" + settled.str(3) +
                        " mdtrt_id=" + settled.str(1) + " setl_id=" + settled.str(2) + "\r\n"));
}

TEST_F(KioskEntry, SettlementWithoutAReadableAnswerIsCorrected) {
  // In all three cases the platform has settled but the amounts cannot be learned from its answer.
  // The number 1e99 is valid JSON but no usable amount.
  const std::pair<const wchar_t*, std::vector<Variant>> faults[] = {
      {L"FailPlatform", {"lost answer", "2207"}},
      {L"FailPlatform", {"cut short", "2207"}},
      {L"EditPlatformAnswer", {"2207", "fund_payamt", "1e99"}},
  };
  for (const auto& [method, arguments] : faults) {
    SCOPED_TRACE(arguments.front().ToText());
    const Answer pre_settlement = PreSettle();
    sandbox(method, arguments);
    EXPECT_EQ(Kiosk().SettleBills("1001", pre_settlement)["resultCode"], "1");
    EXPECT_EQ(PlatformSettlements(), 0);
    EXPECT_TRUE(BillIsOpen());
    // A fault left over would strike the next round's PreSettle or settlement.
    sandbox(L"ClearFaults");
  }
  // Shows that the edited amount did arrive, so the third case failed for the intended reason.
  EXPECT_THAT(ReadLogs(kTraceFolder), HasSubstr(R"("fund_payamt":1e99,)"));
}

// The quote said 48.25 from the pooled fund and 24.12 from the account, and the kiosk collected the rest.
TEST_F(KioskEntry, SettlementThatCannotBeBookedAsQuotedIsCorrected) {
  // The values are JSON text: an empty string, null, a fund share 3 below the quoted 48.25, and an
  // account share 5.88 above the quoted 24.12.
  const std::vector<std::string> edits[] = {
      {"setl_id", R"("")"}, {"setl_id", "null"}, {"hifp_pay", "45.25"}, {"acct_pay", "30"}};
  for (const std::vector<std::string>& edit : edits) {
    SCOPED_TRACE(edit[0] + " " + edit[1]);
    const Answer pre_settlement = PreSettle();
    sandbox(L"EditPlatformAnswer", {"2207", edit[0], edit[1]});
    const Answer answer = Kiosk().SettleBills("1001", pre_settlement);
    EXPECT_EQ(answer["resultMessage"], "医保缴费结算失败【】！");
    EXPECT_EQ(PlatformSettlements(), 0);
    EXPECT_TRUE(BillIsOpen());
    // No insurance row may stay behind, or the HIS would record a settlement that the platform has
    // taken back.
    EXPECT_EQ(HisValue("Select Count(*) From 保险结算记录"), "0");
  }
  EXPECT_TRUE(Kiosk().SettleBills("1001", PreSettle()).ok());
}

// The settlement never reached the platform, so its correction is refused and nobody need reconcile it.
TEST_F(KioskEntry, ASettlementThatNeverWentOutAsksForNoReconciliation) {
  const Answer pre_settlement = PreSettle();
  // This row is written before the settlement is sent, so refusing it stops the request short of
  // the platform.
  sandbox(L"FailHis", {"refusal", "YN_平台结算异常_Insert"});
  EXPECT_EQ(Kiosk().SettleBills("1001", pre_settlement)["resultMessage"], "医保缴费结算失败【】！");
  EXPECT_THAT(standin::FromAnsi(ReadLogs(kTraceFolder)), HasSubstr("【2601】出参"));
  // The trace shows that the correction was tried all the same. Its refusal must not be reported
  // as an open settlement.
  EXPECT_THAT(standin::FromAnsi(ReadLogs(kErrorFolder)), testing::Not(HasSubstr("请人工核对")));
  EXPECT_TRUE(BillIsOpen());
}

TEST_F(KioskEntry, APreSettlementWhoseAnswerCannotBeReadWholeIsNotQuoted) {
  sandbox(L"EditPlatformAnswer", {"2206", "acct_pay", "1e99"});
  const Answer quote = PreSettle();
  EXPECT_EQ(quote["resultCode"], "1");
  // The amount was in the answer, so the refusal comes from failing to read it and not from its
  // absence.
  EXPECT_THAT(ReadLogs(kTraceFolder), HasSubstr(R"("acct_pay":1e99,)"));
  EXPECT_TRUE(PreSettle().ok());
}

TEST_F(KioskEntry, ASignInWithoutANumberIsMadeAgainForTheNextRequest) {
  sandbox(L"EditPlatformAnswer", {"9001", "sign_no", "null"});
  sandbox(L"StandAtReader", {"employee"});
  const Kiosk kiosk;
  EXPECT_EQ(kiosk.Identify("2")["resultCode"], "1");
  // A stored sign-in without a number would be taken up by later requests. With no row, the next
  // one has to sign in afresh.
  EXPECT_EQ(HisValue("Select Count(*) From YN_平台签到记录"), "0");

  EXPECT_TRUE(kiosk.Identify("2").ok());
  EXPECT_THAT(HisValue("Select 签到流水号 From YN_平台签到记录"), testing::Not(testing::IsEmpty()));
}

// A kiosk program can be ended at any box, so none appears while the platform holds the settlement.
TEST_F(KioskEntry, NoBoxAppearsBeforeTheCorrection) {
  const Answer pre_settlement = PreSettle();
  sandbox(L"FailPlatform", {"lost answer", "2207"});
  std::vector<std::string> boxes;
  // The check runs at the moment a box would appear, so a box shown ahead of the correction finds
  // one settlement and fails the test.
  const BoxWatch watch([&](const std::string& text, UINT style) {
    boxes.push_back(text);
    EXPECT_EQ(PlatformSettlements(), 0) << text;
    // BoxWatch answers OK, which is the sole answer that a box of this style allows.
    EXPECT_EQ(style & MB_TYPEMASK, static_cast<UINT>(MB_OK)) << text;
  });

  EXPECT_EQ(Kiosk().SettleBills("1001", pre_settlement)["resultCode"], "1");

  // Two boxes are needed before they can be indexed. The failure is told first, though the
  // correction is already done by then.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_THAT(boxes[0], testing::StartsWith("接口【2207】调用失败！"));
  EXPECT_EQ(boxes[1], "冲正成功。");
}

// The HIS keys a visit record by patient and time, and a reservation's time is its booking's.
TEST_F(KioskEntry, FailedReservationSparesTheSettledOneBookedInTheSameSecond) {
  // Gives both reservations the same patient and the same booking time, so that their visit
  // records share one key.
  sandbox(L"RunHisScript",
          {"UPDATE 病人挂号记录 SET 病人ID = 1001 WHERE NO = 'R0000002';"
           "UPDATE 门诊费用记录 SET 病人ID = 1001, 登记时间 = (SELECT 登记时间 FROM 门诊费用记录"
           " WHERE NO = 'R0000001') WHERE NO = 'R0000002';"});
  sandbox(L"StandAtReader", {"employee"});
  const Kiosk kiosk;
  ASSERT_TRUE(kiosk.Identify("2").ok());
  const Answer first = QuoteReservation(kiosk, "R0000001");
  ASSERT_TRUE(first.ok()) << first.xml;
  const Answer registered = CheckIn(kiosk, first);
  ASSERT_TRUE(registered.ok()) << registered.xml;
  // The number of the settled visit identifies its row from here on, as patient and time no longer
  // tell the two reservations apart.
  const std::string settled = HisValue("Select To_Char(结帐ID) From 就诊登记记录 Where 结帐ID Is Not Null");
  ASSERT_FALSE(settled.empty());

  // The second quote fails after its visit is registered, and its rollback deletes by patient and
  // time. Without a look at 结帐ID it would take the settled row with it.
  sandbox(L"FailPlatform", {"refusal", "2206"});
  EXPECT_EQ(QuoteReservation(kiosk, "R0000002")["resultCode"], "1");
  EXPECT_EQ(HisValue("Select Count(*) From 就诊登记记录 Where 结帐ID = " + settled), "1");
  const std::string errors = standin::FromAnsi(ReadLogs(kErrorFolder));
  EXPECT_THAT(errors, HasSubstr("就诊登记记录已结帐，未删除：病人ID=1001 结算时间="));
  EXPECT_THAT(errors, HasSubstr(" 结帐ID=" + settled + " mdtrt_id="));
}

// Before it deletes the visit record, the rollback looks for a settled one in columns that a HIS may name
// otherwise.
TEST_F(KioskEntry, FailedPreSettlementLeavesNoRowsWhereTheVisitRecordCannotBeChecked) {
  // The query for a settled record names 结帐ID, so after the renaming it fails instead of finding
  // nothing.
  sandbox(L"RunHisScript", {"ALTER TABLE 就诊登记记录 RENAME COLUMN 结帐ID TO 结帐单ID;"});
  sandbox(L"FailHis", {"refusal", "Qv_YN_平台参保身份_Modify"});  // Once the visit record is saved.
  EXPECT_EQ(PreSettle()["resultCode"], "1");

  // A failed check must not stop the cleanup: all three tables have to be empty, and the log says
  // that the deletion went ahead unchecked.
  for (const std::string table : {"就诊登记记录", "YN_平台就诊信息", "YN_平台参保信息"}) {
    EXPECT_EQ(HisValue("Select Count(*) From " + table), "0") << table;
  }
  EXPECT_THAT(standin::FromAnsi(ReadLogs(kErrorFolder)),
              HasSubstr("检查就诊信息失败，照常删除：病人ID=1001 结算时间="));
}

TEST_F(KioskEntry, ARegistrationIsSettledAsQuotedOrNotAtAll) {
  sandbox(L"StandAtReader", {"employee"});
  const Kiosk kiosk;
  ASSERT_EQ(kiosk.Identify("2")["patid"], "1001");
  const std::string today = HisValue("Select To_Char(Min(出诊日期), 'yyyy-mm-dd') From 临床出诊记录");
  // Price is the one field that varies, so the different outcomes below come from it.
  const auto quote = [&](const std::string& price) {
    return kiosk.Send("BDRGH001", Request({{"patid", "1001"},
                                           {"ksdm", ""},
                                           {"ksmc", ""},
                                           {"ysdm", ""},
                                           {"ysxm", ""},
                                           {"hm", "101"},
                                           {"sj", today},
                                           {"sjd", ""},
                                           {"czksfbz", "0"},
                                           {"zfjsbz", "0"},
                                           {"price", price},
                                           {"yyxh", ""}}));
  };
  // The count has to return to 0 both after a refused quote and after a completed registration, or
  // the number would stay taken.
  const auto locked = [&] { return HisValue("Select Count(*) From 临床出诊序号控制 Where 挂号状态 = 5"); };

  EXPECT_EQ(quote("-12")["resultMessage"], "传入的挂号金额【-12】不正确！");
  // The platform pays 9 of the 12.
  EXPECT_EQ(quote("8")["resultMessage"], "传入的挂号金额【8】不正确！");
  // A price of 8 would leave the patient 8 - 9 = -1. This shows up only once the platform has
  // answered, so the visit has to be withdrawn there and its row deleted here.
  EXPECT_THAT(standin::FromAnsi(ReadLogs(kTraceFolder)), HasSubstr("【2202】出参"));
  EXPECT_EQ(HisValue("Select Count(*) From 就诊登记记录"), "0");
  EXPECT_EQ(locked(), "0");

  const Answer quoted = quote("12");
  ASSERT_TRUE(quoted.ok()) << quoted.xml;
  // Schedule, number and amounts are those of the accepted quote; the calls below then change one
  // of them at a time.
  const auto settle = [&](const Params& changes) {
    Params request = {{"patid", "1001"},        {"ghxh", ""},
                      {"hx", quoted["hx"]},     {"hm", quoted["hm"]},
                      {"jlid", quoted["jlid"]}, {"zje", quoted["zje"]},
                      {"ybzf", quoted["ybzf"]}, {"ysje", quoted["ysje"]},
                      {"paytype", "2"},         {"paymoney", quoted["ysje"]},
                      {"paylsh", "PAY-1"},      {"ptlsh", ""},
                      {"paytime", ""},          {"czksfbz", "0"},
                      {"zfjsbz", "0"}};
    for (const auto& [tag, value] : changes) request[tag] = value;
    return kiosk.Send("BDRGH002", Request(request));
  };
  EXPECT_EQ(settle({{"zje", "1200"}})["resultMessage"], "传入总金额【1200】与预结算金额【12】不一致");
  // The quote was given for another number, so nothing is found under this one.
  EXPECT_EQ(settle({{"hx", "2"}})["resultMessage"], "未找到预结算信息！");
  // Both refusals must come before anything is written or sent, which leaves the quote usable for
  // the correct request that follows.
  EXPECT_EQ(HisValue("Select Count(*) From 病人挂号记录 Where 病人ID = 1001 And 记录性质 = 1"), "0");
  EXPECT_EQ(PlatformSettlements(), 0);

  const Answer registered = settle({});
  EXPECT_TRUE(registered.ok()) << registered.xml;
  EXPECT_EQ(HisValue("Select 号序 From 病人挂号记录 Where 病人ID = 1001 And 记录性质 = 1"), quoted["hx"]);
  EXPECT_EQ(locked(), "0");
  EXPECT_EQ(PlatformSettlements(), 1);
}

// Two kiosks quoted the same bills at once, and each stored a row for them; the other kiosk's stands first.
TEST_F(KioskEntry, BillsWithTwoPreSettlementRowsAreSettledUnderTheQuotedOne) {
  const Answer pre_settlement = PreSettle();
  const std::string sjh = pre_settlement["sjh"];
  // The row is copied and the one with the lowest rowid gets an id one higher. Were the quoted id
  // 500, a search would meet 501 first and then 500.
  sandbox(
      L"RunHisScript",
      {"INSERT INTO 门诊处方预算 (病人ID, 单据集合, 预结帐ID) SELECT 病人ID, 单据集合, 预结帐ID FROM 门诊处方预算;"
       "UPDATE 门诊处方预算 SET 预结帐ID = 预结帐ID + 1 WHERE rowid = (SELECT Min(rowid) FROM 门诊处方预算);"});

  ASSERT_TRUE(Kiosk().SettleBills("1001", pre_settlement).ok());
  // Minimum and maximum both equal the quoted id, so no charge row of the bill carries the other
  // one.
  EXPECT_EQ(HisValue("Select To_Char(Min(结帐ID)) || ',' || To_Char(Max(结帐ID)) From 门诊费用记录"
                     " Where NO = 'A0000001'"),
            sjh + "," + sjh);
  EXPECT_EQ(HisValue("Select Count(Distinct 结帐ID) || ',' || To_Char(Max(结帐ID)) From 病人预交记录"
                     " Where 病人ID = 1001"),
            "1," + sjh);
  EXPECT_EQ(HisValue("Select To_Char(记录ID) From 保险结算记录"), sjh);
  EXPECT_EQ(HisValue("Select To_Char(结帐ID) From YN_平台结算信息"), sjh);
  EXPECT_EQ(HisValue("Select To_Char(结帐ID) From 就诊登记记录"), sjh);
  // The platform must be told the same number, or its settlement could not be matched with the
  // rows in the HIS.
  EXPECT_THAT(ReadLogs(kTraceFolder), HasSubstr(R"("invono":")" + sjh + R"(")"));
}

// The quote shows the account's 24.125 as 24.13; a settlement of the same amount is booked, one a cent
// higher is not.
TEST_F(KioskEntry, ASettlementIsHeldToItsQuoteInTheQuotesCents) {
  // 24.135 rounds to 24.14, a cent above the quote, while 24.125 rounds to 24.13 and agrees. The
  // refused case runs first, as it leaves the bill open for the second.
  for (const auto& [settled, booked] : {std::pair{"24.135", false}, std::pair{"24.125", true}}) {
    SCOPED_TRACE(settled);
    sandbox(L"EditPlatformAnswer", {"2206", "acct_pay", "24.125"});
    const Answer pre_settlement = PreSettle();
    ASSERT_EQ(pre_settlement["ybzhzf"], "24.13");
    sandbox(L"EditPlatformAnswer", {"2207", "acct_pay", settled});
    const Answer answer = Kiosk().SettleBills("1001", pre_settlement);
    EXPECT_EQ(answer.ok(), booked) << answer.xml;
    EXPECT_EQ(PlatformSettlements(), booked ? 1 : 0);
    EXPECT_EQ(BillIsOpen(), !booked);
  }
}

// The platform would pay more than the reservation's fee of 15, which would leave the patient a share below
// 0.
TEST_F(KioskEntry, AReservationThatTheInsurancePaysMoreThanItsFeeIsRefusedAndTakenBack) {
  sandbox(L"StandAtReader", {"employee"});
  const Kiosk kiosk;
  ASSERT_TRUE(kiosk.Identify("2").ok());
  // The fund alone would pay 20 of 15, which puts the patient's share at -5 or less.
  sandbox(L"AlterPlatform", {"2206", R"({"output":{"setlinfo":{"hifp_pay":20}}})"});
  EXPECT_EQ(QuoteReservation(kiosk, "R0000001")["resultMessage"], "传入的挂号金额【15】不正确！");
  EXPECT_THAT(standin::FromAnsi(ReadLogs(kTraceFolder)), HasSubstr("【2202】出参"));
  EXPECT_EQ(HisValue("Select Count(*) From 就诊登记记录"), "0");

  // The same reservation can be quoted again, so the refused attempt left nothing in its way.
  const Answer quote = QuoteReservation(kiosk, "R0000001");
  ASSERT_TRUE(quote.ok()) << quote.xml;
  EXPECT_TRUE(CheckIn(kiosk, quote).ok());
}

// A self-paid quote binds the total through what was paid for it.
TEST_F(KioskEntry, ASelfPaidRegistrationMustAddUpToWhatWasPaid) {
  sandbox(L"StandAtReader", {"employee"});
  const Kiosk kiosk;
  ASSERT_TRUE(kiosk.Identify("2").ok());
  const Params self_pay = {{"zfjsbz", "1"}};
  const Answer quote = QuoteReservation(kiosk, "R0000001", self_pay);
  ASSERT_EQ(quote["ysje"], "15");

  // The payment still comes from the quote, so 16 is set against 15.
  EXPECT_EQ(CheckIn(kiosk, quote, {{"zfjsbz", "1"}, {"zje", "16"}})["resultMessage"],
            "传入总金额【16】与支付金额【15】不一致");
  EXPECT_TRUE(CheckIn(kiosk, quote, self_pay).ok());
  // A self-paid registration must not reach the platform as a settlement.
  EXPECT_EQ(PlatformSettlements(), 0);
}

TEST_F(KioskEntry, LogsAreInGbk) {
  Kiosk().Send("NONE", Request({}));
  // The expected text is spelled out in bytes, so the check does not depend on the encoding of
  // this source or on a conversion.
  EXPECT_THAT(
      ReadLogs(kTraceFolder),
      HasSubstr(
          "\xa1\xbe\xca\xfd\xbe\xdd\xc1\xac\xbd\xd3\xa1\xbf\xa3\xba\xd5\xfd\xb3\xa3\r\n"));  // 【数据连接】：正常
  EXPECT_THAT(
      ReadLogs(kErrorFolder),
      HasSubstr(
          "\xb4\xed\xce\xf3\xc3\xe8\xca\xf6\xa3\xba\xce\xb4\xd6\xaa\xc7\xeb\xc7\xf3\xa3\xa1\r\n"));  // 错误描述：未知请求！
}

TEST_F(KioskEntry, TokensAreInNoLogFile) {
  const Kiosk kiosk;
  sandbox(L"StandAtReader", {"employee"});
  // Two ways to identify the same patient, with the column in which each leaves its token. Each
  // round pays a bill of its own, as a settled one cannot be paid again.
  for (const auto& [cardtype, column] : Params{{"2", "社保卡令牌"}, {"9", "凭证号码"}}) {
    ASSERT_TRUE(kiosk.Identify(cardtype).ok());
    // The token is read back from the HIS, so the search below looks for the very value that was
    // in use.
    const std::string token = HisValue("Select " + column + " From 自助机智慧医保数据 Where 病人ID = 1001");
    ASSERT_TRUE(
        kiosk.SettleBills("1001", kiosk.PreSettleBills("1001", cardtype == "2" ? "A0000001" : "A0000002"))
            .ok());

    // This puts the call text that holds the token into the error log.
    sandbox(L"FailHis", {"refusal", "Qvmx_自助机智慧医保"});
    ASSERT_FALSE(kiosk.Identify(cardtype).ok());
    // Makes sure that the refused call was logged with its text; otherwise the token could be
    // absent for want of an entry.
    EXPECT_THAT(standin::FromAnsi(ReadLogs(kErrorFolder)), HasSubstr("Qvmx_自助机智慧医保"));

    // An empty token would be found at position 0, so this also fails if none was stored.
    EXPECT_EQ((ReadLogs(kTraceFolder) + ReadLogs(kErrorFolder)).find(token), std::string::npos) << token;
  }
}

// A short token is masked as an argument of the call that stores the card reading, whatever the arguments
// before it hold: here the holder's name has a bracket.
TEST_F(KioskEntry, AShortCardTokenIsInNoLogFileAfterANameWithABracket) {
  const std::string token = "AB12";
  // The name contains a bracket followed by a quotation mark, which would end a plain raw string,
  // hence the json delimiter.
  const std::string card =
      R"json({"output":{"cardinfo":{"psn_name":"张示例(副卡)","cardtoken":")json" + token + R"json("}}})json";
  // The mask is six asterisks for a token of four characters, so its length is not shown either.
  const std::string masked_call = "'张示例(副卡)','530000198005170011','******')";
  const Kiosk kiosk;
  sandbox(L"StandAtReader", {"employee"});
  sandbox(L"AlterPlatform", {"1191", card});
  ASSERT_TRUE(kiosk.Identify("2").ok());
  // Masking concerns the logs alone: the HIS must receive the real token.
  ASSERT_EQ(HisValue("Select 社保卡令牌 From 自助机智慧医保数据 Where 病人ID = 1001"), token);
  EXPECT_THAT(standin::FromAnsi(ReadLogs(kTraceFolder)), HasSubstr(masked_call));

  // This puts the call text into the error log.
  sandbox(L"AlterPlatform", {"1191", card});
  sandbox(L"FailHis", {"refusal", "Qvmx_自助机智慧医保"});
  ASSERT_FALSE(kiosk.Identify("2").ok());
  EXPECT_THAT(standin::FromAnsi(ReadLogs(kErrorFolder)), HasSubstr(masked_call));

  EXPECT_EQ((ReadLogs(kTraceFolder) + ReadLogs(kErrorFolder)).find(token), std::string::npos);
}

}  // namespace
}  // namespace brellin::test
