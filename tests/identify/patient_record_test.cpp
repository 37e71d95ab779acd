/*
 * Calls BuildPatiInfo directly with the semicolon-separated text of a card and checks which
 * patient it finds or creates and what it passes to the stored procedures. Build turns the result
 * into one string, an id or a reason, so a test can compare either. The journal of procedure calls
 * shows the arguments in order, and queries on the tables show what was committed. The expected
 * ages and dates rest on a clock that stands at 2025-03-24 09:05:07.
 */
#include "identify/patient_record.h"

#include "identification.h"

namespace brellin::test {
namespace {

const std::string kKnown = "C;P;;张示例;男;1980-05-17;530000198005170011;某厂";
const std::string kStranger = "C;P;;钱新来;男;2000-12-12;530000200012120055;某厂";

class PatientRecord : public Identification {
 protected:
  // No kiosk request runs here that would open the connection, so the fixture opens it. The
  // gateway member is already built when this body runs.
  PatientRecord() { gateway.his.Connection()->Open(u"sample"); }

  // The patient's id, or the reason why there is none.
  std::string Build(const std::string& info, AgeMode mode = AgeMode::kAtAdmission, int32_t patient = 0) {
    const PatientOrReason result = BuildPatiInfo(gateway, mode, FromUtf8(info), patient, 450);
    // Checked after each call, refused ones included: a transaction left open would hold half a
    // patient.
    EXPECT_FALSE(hospital.his.HasOpenTransaction());
    return result.mstrErrDesc.empty() ? std::to_string(result.id) : ToUtf8(result.mstrErrDesc);
  }

  Gateway gateway{kiosk.ports};
};

TEST_F(PatientRecord, CreatesAnUnknownPatient) {
  EXPECT_EQ(Build(kStranger), "2001");

  // Positions count from 1. The age is 24 and not 25, because the birthday in December has not
  // come yet on 2025-03-24.
  const std::map<size_t, std::string> filled = {
      {1, "2001"},
      {4, "城镇职工基本医疗保险"},
      {5, "钱新来"},
      {6, "男"},
      {7, "24岁"},
      {8, "2000-12-12 00:00:00"},
      {10, "530000200012120055"},
      {25, "某厂"},
      {32, "450"},
      {33, "2025-03-24 00:00:00"},
  };
  // An argument not listed above must be NULL, so a value that slips into a neighbouring position
  // fails the comparison.
  Texts arguments(46, "NULL");
  for (const auto& [position, value] : filled) arguments[position - 1] = value;
  EXPECT_EQ(hospital.CallsOf("qv_病人信息_Insert"), Table{arguments});
  EXPECT_EQ(hospital.Scalar("select 医保号 from 保险帐户 where 病人ID = 2001"), "P");
  ExpectTracedInOrder(kiosk, {"【获取病人id】：0", "【获取最近就诊病人信息】",
                              "【qv_病人信息_Insert】：qv_病人信息_Insert(2001,"});
}

TEST_F(PatientRecord, RewritesWhatTheCardKnowsAndPassesTheRestBack) {
  // Each column is filled with its own name, so two swapped arguments are visible at once in the
  // expected row.
  for (const std::string column :
       {"费别",       "医疗付款方式", "出生地点", "身份",     "职业",         "民族",       "国籍",
        "学历",       "婚姻状况",     "家庭地址", "家庭电话", "户口地址邮编", "联系人姓名", "联系人关系",
        "联系人地址", "联系人电话",   "工作单位", "单位电话", "单位邮编",     "单位开户行", "单位帐号"}) {
    hospital.his.RunScript("UPDATE 病人信息 SET " + column + " = '" + column + "'");
  }
  hospital.his.RunScript(
      "UPDATE 病人信息 SET 住院号 = 7, 合同单位ID = 8, 担保人 = 'O''Hara', 担保额 = 9.5, 险类 = 1");

  // Sex and birth date differ from the stored ones and the patient is still found, so they are not
  // part of the match. Both are rewritten, as are the employer and the insurance kind, 1 becoming
  // 450.
  EXPECT_EQ(Build("C;P;;张示例;女;1981-01-02;530000198005170011;某厂"), "1001");

  // clang-format off
  EXPECT_EQ(hospital.CallsOf("qv_病人信息_Update"), (Table{{
      "1001", "20001", "7", "费别", "医疗付款方式",
      "张示例", "女", "44岁", "1981-01-02 00:00:00", "出生地点", "530000198005170011",
      "身份", "职业", "民族", "国籍", "学历", "婚姻状况", "家庭地址", "家庭电话", "户口地址邮编",
      "联系人姓名", "联系人关系", "联系人地址", "联系人电话",
      "8", "某厂", "单位电话", "单位邮编", "单位开户行", "单位帐号", "O'Hara", "9.5", "450"}}));
  // clang-format on
}

TEST_F(PatientRecord, EachFieldReachesItsAccountArgument) {
  // Most fields carry their own position as text. Field 9, 2.5, arrives as 2; field 12 is read as
  // 12.5, skipping the blank and stopping at the unit; f17 is no number and gives 0. The
  // employer's code is taken from the last brackets, A1 and not 甲.
  Build(
      "f1;f2;f3;张示例;男;1980-05-17;530000198005170011;厂(甲)(A1);2.5;f10;f11;1 2.5元;13;14;15;f16;f17;f18;"
      "19;20;21;22;23;24;25;26;27;28");
  // A first field of -1 is replaced by the second. The bracket that is never closed yields no
  // code, and the fields after it are missing, which shows their defaults.
  Build("-1;f2;;张示例;男;1980-05-17;530000198005170011;厂(");

  const std::string today = "2025-03-24 00:00:00";
  EXPECT_EQ(
      hospital.CallsOf("qv_保险帐户_insert"),
      (Table{{"1001", "450", "2", "f1", "f2", "f3", "f10", "f16", "f11", "A1", "12.5", "13", "14", "15", "0",
              "f18", today},
             {"1001", "450", "0", "f2", "f2", "", "", "", "", "", "0", "0", "NULL", "1", "0", "", today}}));
  // Fields 24 and 28 are not passed on: 23 is followed by 25, and 27 is the last.
  EXPECT_EQ(hospital.CallsOf("qv_帐户年度信息_Insert").at(0),
            (Texts{"1001", "450", "2025", "19", "20", "21", "22", "23", "25", "26", "27"}));
}

TEST_F(PatientRecord, OfSeveralRecordsTodaysOpenBillDecidesAndThenTheLatestVisit) {
  // One name and one identity number for all patients makes each of them a candidate.
  hospital.his.RunScript(
      "UPDATE 病人信息 SET 姓名 = '张示例', 身份证号 = '530000198005170011';"
      "UPDATE 病人信息 SET 就诊时间 = '2025-01-01 00:00:00' WHERE 病人ID = 1001;"
      "UPDATE 病人信息 SET 就诊时间 = '2025-02-01 00:00:00' WHERE 病人ID = 1002;");
  // The steps build on each other and must keep their order. 23:59:59 on 2025-03-23 is one second
  // too early for today's bill, which leaves 1001. Without bills the visit in February beats the
  // one in January. A different name under the same number is another person, hence the new 2001.
  const Table steps = {
      {"SELECT 'All four have an open bill.'", "1004"},
      {"UPDATE 门诊费用记录 SET 记录状态 = 1 WHERE 病人ID = 1004", "1003"},
      {"UPDATE 门诊费用记录 SET 登记时间 = '2025-03-23 23:59:59' WHERE 病人ID <> 1001", "1001"},
      {"DELETE FROM 门诊费用记录", "1002"},
      {"UPDATE 病人信息 SET 姓名 = '同号不同名'", "2001"},
  };
  for (const Texts& step : steps) {
    hospital.his.RunScript(step[0]);
    EXPECT_EQ(Build(kKnown), step[1]) << step[0];
  }
}

TEST_F(PatientRecord, TheModeChoosesTheDayOfTheAge) {
  hospital.his.RunScript("UPDATE 病人信息 SET 入院时间 = '2020-06-01 10:30:00' WHERE 病人ID = 1001");
  // Born on 1980-05-17, the patient is 40 on 2020-06-01 and 44 on 2025-03-24. Mode 1 uses the
  // admission only when the caller names the patient; with 0 it falls back to today, although the
  // same 1001 is found. Mode 2 gives no age and keeps the time of day.
  const struct {
    uint8_t mode;
    int32_t patient;
    Texts age_day_and_year;
  } cases[] = {
      {0, 1001, {"44岁", "2025-03-24 00:00:00", "2025"}}, {3, 1001, {"44岁", "2025-03-24 00:00:00", "2025"}},
      {1, 1001, {"40岁", "2020-06-01 00:00:00", "2020"}}, {1, 0, {"44岁", "2025-03-24 00:00:00", "2025"}},
      {2, 1001, {"", "2025-03-24 09:05:07", "2025"}},
  };
  for (const auto& c : cases) {
    // Without this, at(0) below would read the call of an earlier case.
    hospital.ClearJournals();
    ASSERT_EQ(Build(kKnown, AgeMode{c.mode}, c.patient), "1001");
    EXPECT_EQ((Texts{hospital.CallsOf("qv_病人信息_Update").at(0).at(7),
                     hospital.CallsOf("qv_保险帐户_insert").at(0).at(16),
                     hospital.CallsOf("qv_帐户年度信息_Insert").at(0).at(2)}),
              c.age_day_and_year);
  }
}

TEST_F(PatientRecord, AGivenPatientIsWrittenInPlaceOfTheOneFound) {
  // The card matches 1001, but the caller's 1004 wins and even receives the outpatient number
  // 20001 of the patient found.
  EXPECT_EQ(Build(kKnown, AgeMode::kToday, 1004), "1004");
  EXPECT_EQ(hospital.Rows("select 姓名, 门诊号 from 病人信息 where 病人ID = 1004"),
            (Table{{"张示例", "20001"}}));
}

TEST_F(PatientRecord, WritesNothingWithoutUsableData) {
  // Without card text the caller's patient comes back unchanged, 0 included, and no command
  // reaches the database.
  EXPECT_EQ(Build(""), "0");
  EXPECT_EQ(Build("  ", AgeMode::kToday, 1002), "1002");
  EXPECT_THAT(hospital.commands, IsEmpty());

  EXPECT_EQ(Build("C;P;;张示例;男;unknown;530000198005170011"),
            "该病人的医保卡读取病人出生日期错误,请检查！");
  hospital.his.RunScript("UPDATE 病人信息 SET 停用时间 = sysdate()");
  EXPECT_EQ(Build(kKnown), "该病人的信息已经停用。");
  EXPECT_THAT(hospital.ProceduresCalled(), IsEmpty());
}

TEST_F(PatientRecord, AFailureOfTheLastStepLeavesNoHalfWrittenPatient) {
  // The patient and the account are already written when this last procedure fails. Of its
  // message, only the text between the two bracketed tags reaches the caller.
  hospital.his.faults().Add(
      {.matching = "qv_帐户年度信息_Insert", .message = "[Tarvex]年度已结转[TARVEX] at line 7"});

  EXPECT_EQ(Build(kStranger), "年度已结转");

  EXPECT_EQ(hospital.Scalar("select count(*) from 病人信息 where 姓名 = '钱新来'"), "0");
  EXPECT_EQ(hospital.Scalar("select count(*) from 保险帐户 where 医保号 = 'P'"), "0");
  EXPECT_THAT(kiosk.ErrorLog(), HasSubstr("出错对象：mdl读卡\r\n事件对象：BuildPatiInfo\r\n"));
  EXPECT_THAT(kiosk.ErrorLog(), HasSubstr("年度已结转,前一次SQL:qv_帐户年度信息_Insert(2001,450,2025,"));
  EXPECT_THAT(kiosk.dialogs.boxes, IsEmpty());
}

}  // namespace
}  // namespace brellin::test
