/*
 * Covers the helpers that the insurance transactions share: message boxes, error reports, the
 * compact time, Decode and the lookups of items, labels, doctors and departments. All three
 * fixture names stand for the same connected gateway. Tests change rows or inject faults in the
 * simulated HIS, then compare the result with the boxes shown, since some failures are reported on
 * the screen, some raise and some stay silent.
 */
#include "gateway/insure_utilities.h"

#include "gateway/code_lookups.h"
#include "gateway/insure_message.h"
#include "gateway_fixture.h"

namespace brellin::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;

using InsureMessages = ConnectedGateway;

TEST_F(InsureMessages, NoLockWaitsForThePersonAtTheScreen) {
  terminal.settings.Set("医保", "调试", "2");
  gateway.his.Connection()->Begin();
  // This deletion is not committed. Finding the row again at the end shows that the message rolled
  // the work back instead of committing it.
  ExecuteSQL(gateway.his, u"delete from 上机人员表");
  terminal.dialogs.on_show = [&] { EXPECT_FALSE(hospital.his.HasOpenTransaction()); };

  EXPECT_EQ(ShowInsureMsg(gateway, u"文本", 4096, u"标题", OpenTransaction::kRestart), RecordingDialogs::kOk);
  EXPECT_EQ(boxes, (Boxes{{"文本", 4096, "标题"}}));
  EXPECT_EQ(terminal.DebugLog(), "文本\r\n");
  EXPECT_NO_THROW(gateway.his.Connection()->Commit()) << "a new transaction is open";
  EXPECT_EQ(hospital.Scalar("select 用户名 from 上机人员表"), "KIOSK");
}

TEST_F(InsureMessages, AFailedRollbackIsShownInsteadOfTheMessage) {
  gateway.his.gstrSysName = u"示例系统";
  // No transaction was begun, so the rollback itself fails. The caller gets 0 instead of a button,
  // and no new transaction is started.
  EXPECT_EQ(ShowInsureMsg(gateway, u"文本", 4096, u"标题", OpenTransaction::kRestart), 0);

  EXPECT_THAT(boxes, ElementsAre(FieldsAre(HasSubstr("No transaction"), 16, "示例系统")));
  EXPECT_FALSE(hospital.his.HasOpenTransaction());
}

TEST_F(InsureMessages, AnErrorReportNumbersOwnErrorsFromOneAndLeavesTheTransaction) {
  gateway.his.gstrSysName = u"示例系统";
  gateway.his.Connection()->Begin();
  terminal.dialogs.on_show = [&] { EXPECT_TRUE(hospital.his.HasOpenTransaction()); };
  // Numbers above 9000 are shown less 9000, so 9001 becomes 1, while 9000 itself stays as it is.
  // An empty source gives way to the system's name as the title.
  ReportError(gateway, u"过程", Error(9'001, u"描述", u""));
  ReportError(gateway, u"过程", Error(9'000, u"描述", u"来源"));

  EXPECT_EQ(boxes, (Boxes{{"错误模块：过程\r\n错误号：1\r\n错误描述：描述", 4096, "示例系统"},
                          {"错误模块：过程\r\n错误号：9000\r\n错误描述：描述", 4096, "来源"}}));
}

using Utilities = ConnectedGateway;

TEST_F(Utilities, TheCompactTimeSkipsThePunctuationBetweenTheAlphabets) {
  // Each part of the time becomes one character where it can: 10 to 35 give A to Z and 42 to 59
  // give a to r, both at character code value plus 55. Values from 36 to 41 would fall on
  // punctuation and stay decimal, so 00:36:41 ends as 03641. The year counts from 2000, which
  // makes 1999 come out as -1. The code's length therefore varies.
  const std::pair<TextView, TextView> cases[] = {
      {u"2024-01-05 00:00:00", u"O15000"},  {u"2025-12-31 23:59:59", u"PCVNrr"},
      {u"2025-03-24 10:38:59", u"P3OA38r"}, {u"2035-09-10 00:36:41", u"Z9A03641"},
      {u"1999-01-01 00:42:00", u"-1110a0"},
  };
  for (const auto& [moment, code] : cases) {
    hospital.now = ToDateTime(moment);
    EXPECT_EQ(GetCompactTime(gateway.his), code);
  }

  hospital.his.faults().Add({});
  EXPECT_EQ(GetCompactTime(gateway.his), u"");
  EXPECT_THAT(boxes, ElementsAre(FieldsAre(_, 4096, "")));
}

TEST_F(Utilities, DecodeComparesNumbersByValueAndFallsBackOnAnOddLastValue) {
  // The arguments after the first are pairs of key and result. The 2 in second place is a result,
  // so 2.0 matches the key in third place and gives b.
  EXPECT_EQ(Decode(2.0, {1, 2, 2, u"b", u"z"}), u"b");
  EXPECT_EQ(Decode(5, {1, u"a", 2, u"b", u"z"}), u"z");
  EXPECT_EQ(Decode(5, {1, u"a", 2, u"b"}), Value());
}

TEST_F(Utilities, AnItemIsMaterialOnlyWhenTheHisSaysSo) {
  EXPECT_TRUE(IsMaterialItem(gateway.his, 604));
  EXPECT_EQ(hospital.commands.back().parameters.at(0).value, u"604");
  EXPECT_FALSE(IsMaterialItem(gateway.his, 601));

  hospital.his.faults().Add({});
  // A failed query counts as no material, and the user is not told.
  EXPECT_FALSE(IsMaterialItem(gateway.his, 604));
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(Utilities, ACodeThatItsDictionaryLacksIsItsOwnLabel) {
  EXPECT_EQ(GetPlatformDictLabel(gateway.his, u"310", u"INSUTYPE"), u"职工基本医疗保险");
  EXPECT_EQ(GetPlatformDictLabel(gateway.his, u"310", u"PSN_TYPE"), u"310");

  hospital.his.RunScript("UPDATE YN_平台字典目录 SET 字典标签 = NULL");
  // A missing entry falls back to the code, but an entry whose label is NULL raises.
  EXPECT_RAISES(GetPlatformDictLabel(gateway.his, u"310", u"INSUTYPE"), Fault::kInvalidUseOfNull);
}

using CodeLookups = ConnectedGateway;

TEST_F(CodeLookups, TheMappingComesFirstAndTheHisOwnTableSecond) {
  hospital.his.RunScript("UPDATE 医保科室对照 SET 科室信息 = 'A03|内科门诊|A' WHERE 部门ID = 11");
  EXPECT_THAT(GetDoctorCode(gateway.his, u"吴内科"), Optional(FieldsAre(u"D530000000002", u"吴内科")));
  EXPECT_THAT(GetDeptCode(gateway.his, 11), Optional(FieldsAre(u"A03", u"内科门诊", u"A")));
  // One command for each lookup: a hit in the mapping leaves the HIS's own table unread.
  EXPECT_EQ(hospital.commands.size(), 2);

  EXPECT_THAT(GetDoctorCode(gateway.his, u"自助机"), Optional(FieldsAre(u"Z001", u"自助机")));
  // The HIS's own table has a single code, which fills both the first and the third field.
  EXPECT_THAT(GetDeptCode(gateway.his, 96), Optional(FieldsAre(u"0096", u"体检中心", u"0096")));
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(CodeLookups, WhatIsFoundNowhereIsReported) {
  EXPECT_FALSE(GetDoctorCode(gateway.his, u"无名"));
  EXPECT_FALSE(GetDeptCode(gateway.his, 404));

  EXPECT_EQ(boxes, (Boxes{{"【无名】可能没有进行国家医师编码对照或者填写，不能继续。", 4096, "医生检查"},
                          {"科室没有进行对照，请先对照之后在进行业务操作。", 4096, "部门检查"}}));
}

TEST_F(CodeLookups, AnIncompleteMappingOrRowRaises) {
  // The doctor's mapping now lacks its second part and the department's its third. Neither falls
  // back to the HIS's own table.
  hospital.his.RunScript(R"(
      UPDATE 医保医师对照 SET 人员信息 = 'D1'; UPDATE 医保科室对照 SET 科室信息 = 'A03|内科';
      UPDATE 人员表 SET 编号 = NULL; UPDATE 部门表 SET 编码 = NULL)");

  EXPECT_RAISES(GetDoctorCode(gateway.his, u"吴内科"), Fault::kSubscriptOutOfRange);
  EXPECT_RAISES(GetDeptCode(gateway.his, 11), Fault::kSubscriptOutOfRange);
  EXPECT_RAISES(GetDoctorCode(gateway.his, u"自助机"), Fault::kInvalidUseOfNull);
  EXPECT_RAISES(GetDeptCode(gateway.his, 96), Fault::kInvalidUseOfNull);
  EXPECT_THAT(boxes, IsEmpty());
}

}  // namespace
}  // namespace brellin::test
