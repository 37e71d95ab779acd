// The messages and records of a pre-settlement, and its rollback. Bills stand in for registrations too.
#include <functional>

#include "support/bill_scene.h"

namespace brellin::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

// Bills fail with this text too, although it speaks of a registration.
const std::string kFailed = "医保挂号预结算失败【】！";
// The time of the bills' fee rows, not the time at which the kiosk asks.
const std::string kBeginTime = "2025-03-24 00:01:00";
// The patient's id and the moment of the quote, 09:05:07, joined by an underscore. The messages
// use it as the charge batch number as well.
const std::string kOutpatientNumber = "1001_20250324090507";
constexpr const char* kIdentities = "Select 病人ID, mdtrt_id From YN_平台参保身份";

// A card row with labels and a suffix, which the platform must not see.
void LabelTheCardRow(BillScene& scene) {
  // The messages must carry 53000001 and 310, while the HIS is given 53000001_2 and 310-职工
  // unchanged.
  scene.hospital.his.RunScript(
      "UPDATE 自助机智慧医保数据 SET 个人编号 = '53000001_2', 险种类别 = '310-职工'");
}

// The rollback's four clean-ups of the HIS ran, each once, for the scene's visit.
void ExpectFourCleanUps(BillScene& scene) {
  // The visit record is deleted by its begin time and the other three by the platform's visit id,
  // so this fits only a visit that began at kBeginTime. Comparing whole tables also catches a
  // clean-up that ran twice or for another visit.
  Hospital& hospital = scene.hospital;
  const std::string visit = scene.visit_id();
  EXPECT_EQ(hospital.CallsOf("qv_就诊登记记录_DELETE"), (Table{{"450", "1001", "0", kBeginTime}}));
  EXPECT_EQ(hospital.CallsOf("Qv_YN_平台参保信息_Delete"), (Table{{"450", "1001", visit}}));
  EXPECT_EQ(hospital.CallsOf("Qv_YN_平台参保身份_Delete"), (Table{{"450", "1001", visit}}));
  EXPECT_EQ(hospital.CallsOf("Qv_YN_平台就诊信息_Delete"), (Table{{"450", "1001", "0", visit}}));
}

TEST(PreSettlement, MessagesDescribeTheVisit) {
  BillScene scene;
  LabelTheCardRow(scene);
  ASSERT_TRUE(scene.kiosk.QuoteBills().ok());

  // The insured person's region belongs to the message's envelope, so it is checked on the whole
  // request and not on the input.
  EXPECT_EQ(scene.hospital.LastRequest("2201")["insuplc_admdvs"], "530102");
  scene.ExpectJson(scene.Input("2201"), R"({"data": {
    "psn_no": "53000001", "insutype": "310", "begntime": "2025-03-24 00:01:00", "mdtrt_cert_type": "03",
    "mdtrt_cert_no": "K53000001", "ipt_otp_no": "1001_20250324090507", "atddr_no": "D530000000002",
    "dr_name": "吴内科", "dept_code": "A03", "dept_name": "内科", "caty": "A03"}})");
  scene.ExpectJson(scene.Input("2203"), R"({
    "mdtrtinfo": {
      "mdtrt_id": "$visit", "psn_no": "53000001", "med_type": "11", "begntime": "2025-03-24 00:01:00",
      "main_cond_dscr": "", "dise_codg": "", "dise_name": "", "birctrl_type": "", "birctrl_matn_date": ""},
    "diseinfo": [{
      "diag_type": "1", "diag_srt_no": "1", "diag_code": "J06.900", "diag_name": "急性上呼吸道感染",
      "diag_dept": "内科", "dise_dor_no": "D530000000002", "dise_dor_name": "吴内科",
      "diag_time": "2025-03-24 00:01:00", "vali_flag": "1"}]})");
  scene.ExpectJson(scene.Input("2206"), R"({"data": {
    "psn_no": "53000001", "mdtrt_cert_type": "03", "mdtrt_cert_no": "K53000001", "med_type": "11",
    "medfee_sumamt": "126.5", "psn_setlway": "01", "mdtrt_id": "$visit", "chrg_bchno": "1001_20250324090507",
    "acct_used_flag": "1", "insutype": "310", "exp_content": {"acct_payamt": "126.5"}}})");

  const std::string visit = scene.visit_id();
  // The whole log is compared: a quote leaves rows for 2203 and 2206, and none for 2201 or 2204.
  EXPECT_EQ(scene.hospital.Rows(
                "Select 交易, 险类, 病人ID, psn_no, ipt_otp_no, mdtrt_id From YN_医保调用日志 Order By 序号"),
            (Table{{"【2203】门诊就诊信息上传", "450", "1001", "53000001", kOutpatientNumber, visit},
                   {"【2206】门诊预结算", "450", "1001", "53000001", kOutpatientNumber, visit}}));
}

TEST(PreSettlement, HisGetsTheVisitAndTheInsuredStatus) {
  BillScene scene;
  LabelTheCardRow(scene);
  // A number where a text might be expected, and a code without a name: further down the HIS gets
  // 99 in both the code's and the name's column, whereas 310 comes with its name.
  scene.EditSetlinfo("2206", R"({"psn_type": 99})");
  scene.kiosk.QuoteBills();

  const Hospital& hospital = scene.hospital;
  const std::string visit = scene.visit_id();
  const std::string diagnosis = "J06.900|急性上呼吸道感染";
  // Unlike the messages, this record keeps the card row's labels and suffix. The last column packs
  // the person, the card, the kind of visit and the insurance into one text, parted by # and $.
  EXPECT_EQ(
      hospital.CallsOf("qv_就诊登记记录_UPDATE"),
      (Table{{"450", "1001", "0", kBeginTime, "0", "11", "0", "0", diagnosis, diagnosis,
              "03-社会保障卡|K53000001|53000001_2", kOutpatientNumber, visit,
              "张示例|男|530000198005170011#03-社会保障卡$K53000001$11-普通门诊$310-职工$53000001_2"}}));
  EXPECT_EQ(hospital.CallsOf("Qv_YN_平台就诊信息_Modify"), (Table{{"450",
                                                                   "1001",
                                                                   "0",
                                                                   "53000001_2",
                                                                   "11",
                                                                   "310-职工",
                                                                   "03-社会保障卡",
                                                                   "K53000001",
                                                                   "11",
                                                                   "J06.900",
                                                                   "急性上呼吸道感染",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   visit,
                                                                   "",
                                                                   "",
                                                                   "0",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   ""}}));
  EXPECT_EQ(
      hospital.CallsOf("Qv_YN_平台参保信息_Modify"),
      (Table{{"450", "1001", visit, "310", "职工基本医疗保险", "99", "99", "0", "否", "530102", "", "500"}}));
  EXPECT_EQ(hospital.CallsOf("Qv_YN_平台参保身份_Modify"),
            (Table{{"450", "1001", visit, "23", "23", "231", "231", "示例身份", "2020-01-01 00:00:00",
                    "2099-12-31 23:59:59"}}));
}

TEST(PreSettlement, HisGetsThePlatformsVerdictOnEachItem) {
  const Texts members = {"feedetl_sn",
                         "det_item_fee_sumamt",
                         "cnt",
                         "pric",
                         "pric_uplmt_amt",
                         "selfpay_prop",
                         "fulamt_ownpay_amt",
                         "overlmt_amt",
                         "preselfpay_amt",
                         "inscp_scp_amt",
                         "chrgitm_lv",
                         "med_chrgitm_type",
                         "bas_medn_flag",
                         "hi_nego_drug_flag",
                         "chld_medc_flag",
                         "list_sp_item_flag",
                         "lmt_used_flag",
                         "drt_reim_flag",
                         "memo"};
  BillScene scene;
  scene.hospital.EditAnswers("2204", [&](Json& answer) {
    // Each member of the last item is set to its own name, so a column that received the wrong
    // member shows at once which one it got.
    for (const std::string& member : members) answer["output"]["result"][4][member] = member;
  });
  scene.kiosk.QuoteBills();

  Texts expected = {"450", "1001", "0", scene.visit_id()};
  expected.insert(expected.end(), members.begin(), members.end());
  const Table calls = scene.hospital.CallsOf("Qv_YN_平台报销明细_Modify");
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[4], expected);
  // Four leading columns precede the members, so column 5 is members[1], det_item_fee_sumamt, and
  // column 22 is members[18], memo. This item was not edited: its number arrives as text and its
  // null as an empty one.
  EXPECT_EQ((Texts{calls[3][5], calls[3][22]}), (Texts{"7.5", ""})) << "a number and a null";
}

TEST(PreSettlement, IdentitiesAreStoredForEveryVisitOfTheirOwnerAndForNobodyElse) {
  BillScene scene("", "resident");
  // The employee's card is now the last one read, so the quote for patient 1002 concerns somebody
  // other than the cardholder. It must succeed, or the empty table below would prove nothing.
  scene.kiosk.ReadCard("employee");
  ASSERT_TRUE(scene.kiosk.QuoteBills({{"patid", "1002"}, {"cfxhhj", "A0000003"}}).ok());
  EXPECT_THAT(scene.hospital.Rows(kIdentities), IsEmpty());

  // The card is not read again between the two bills, yet each visit must get its own identity
  // row.
  Table expected;
  for (const char* bill : {"A0000001", "A0000002"}) {
    scene.kiosk.QuoteBills({{"cfxhhj", bill}});
    expected.push_back({"1001", scene.visit_id()});
  }
  EXPECT_EQ(scene.hospital.Rows(kIdentities), expected);
}

// 30,000 units for 20 cost 0.000667 each, which makes 20.01.
TEST(RoundingItem, TakesBackWhatTheRoundedPricesAdd) {
  // A row with the amount 0 is not uploaded. The other four fill places 0 to 3 of the upload,
  // which puts the rounding item at 4. Its -0.01 is written as a count of -1 at a price of 0.01.
  BillScene scene(SetFeeRow(604, "实收金额 = 20, 数次 = 30000") + SetFeeRow(605, "实收金额 = 0"));
  ASSERT_TRUE(scene.kiosk.QuoteBills().ok());

  // Its codes are the last row's, although that row was not uploaded.
  scene.ExpectJson(scene.Input("2204")["feedetail"][4], R"({
    "feedetl_sn": "999999999", "mdtrt_id": "$visit", "psn_no": "53000001", "chrg_bchno": "1001_20250324090507",
    "dise_codg": "J06.900", "rxno": "1001_20250324090507", "rx_circ_flag": "0",
    "fee_ocur_time": "2025-03-24 09:05:07", "med_list_codg": "YB605", "medins_list_codg": "605",
    "det_item_fee_sumamt": "-0.01", "cnt": -1, "pric": "0.010000",
    "sin_dos_dscr": "", "used_frqu_dscr": "", "prd_days": "", "medc_way_dscr": "",
    "bilg_dept_codg": "A03", "bilg_dept_name": "内科", "bilg_dr_codg": "D530000000002", "bilg_dr_name": "吴内科",
    "acord_dept_codg": "0334", "acord_dept_name": "门诊药房", "orders_dr_code": "", "orders_dr_name": "",
    "hosp_appr_flag": "1", "tcmdrug_used_way": "", "etip_flag": "0", "etip_hosp_code": "",
    "dscg_tkdrug_flag": "", "matn_fee_flag": "0"})");
}

TEST(RoundingItem, AddsWhatTheRoundedPricesLose) {
  // 10 for 30,000 units is 0.000333 each, which makes 9.99, so the item adds 0.01. All five rows
  // are uploaded this time and it stands at 5.
  BillScene scene(SetFeeRow(604, "实收金额 = 10, 数次 = 30000"));
  ASSERT_TRUE(scene.kiosk.QuoteBills().ok());
  const Json item = scene.Input("2204")["feedetail"][5];
  EXPECT_EQ(Json({item["det_item_fee_sumamt"], item["cnt"], item["pric"]}).dump(),
            R"(["0.01",1,"0.010000"])");
}

TEST(PreSettlement, DifferentTotalNeedsAYes) {
  BillScene scene;
  // Totals are compared as amounts, not as texts: 126.500 equals 126.5 and raises no question.
  scene.EditSetlinfo("2206", R"({"medfee_sumamt": "126.500"})");
  EXPECT_TRUE(scene.kiosk.QuoteBills().ok());
  EXPECT_THAT(scene.kiosk.dialogs.boxes, IsEmpty());

  scene.EditSetlinfo("2206", R"({"medfee_sumamt": "99.50"})");
  // The answers serve two quotes in turn: the yes lets the first through, and the no fails the
  // second and has its visit cancelled.
  scene.kiosk.dialogs.answers = {Dialogs::kYes, RecordingDialogs::kNo};
  EXPECT_TRUE(scene.kiosk.QuoteBills().ok());
  EXPECT_EQ(scene.kiosk.QuoteBills().message, kFailed);

  const Box question = {"医院费用总额【126.50】与中心费用总额【99.5】不等，真的要结算吗？", 308};
  EXPECT_THAT(scene.kiosk.dialogs.boxes, ElementsAre(question, question));
  EXPECT_EQ(scene.hospital.platform.visits().back().stage, standin::Visit::Stage::kCancelled);
}

TEST(PreSettlement, UnknownDoctorOrDepartmentOpensNoVisit) {
  // Each change spoils one field of fee row 601. A doctor or department without a counterpart gets
  // a box of its own, while a department that is NULL ends in the general error report with number
  // 13.
  const struct {
    const char *change, *box;
  } cases[] = {
      {"开单人 = '无名氏'", "【无名氏】可能没有进行国家医师编码对照"},
      {"开单部门ID = 1", "科室没有进行对照"},
      {"执行部门ID = 1", "科室没有进行对照"},
      {"执行部门ID = NULL", "错误模块：门诊虚拟结算_YNZHYB\r\n错误号：13\r\n"},
  };
  for (const auto& [change, box] : cases) {
    BillScene scene(SetFeeRow(601, change));
    EXPECT_EQ(scene.kiosk.QuoteBills().message, kFailed);
    EXPECT_THAT(scene.kiosk.dialogs.Texts(), ElementsAre(StartsWith(box)));
    // Only the query 5301 went out. The mapping has to fail before 2201, so that there is no visit
    // to take back.
    EXPECT_EQ(scene.hospital.MessagesSent(), Texts{"5301"});
  }
}

TEST(Rollback, TakesBackAsMuchAsThePlatformHasAccepted) {
  // A refused 2204 has uploaded nothing, so 2202 alone withdraws the visit. If it was accepted and
  // only its answer is unusable, the fees are there and 2205 must remove them first. After a
  // failed 2201 there is no visit id to cancel with.
  const struct {
    const char* infno;
    bool malformed;  // Accepted but without its output, as opposed to refused.
    Texts messages;
  } cases[] = {
      {"2201", false, {"5301", "2201"}},
      {"2201", true, {"5301", "2201"}},
      {"2203", false, {"5301", "2201", "2203", "2202"}},
      {"2204", false, {"5301", "2201", "2203", "2204", "2202"}},
      {"2204", true, {"5301", "2201", "2203", "2204", "2205", "2202"}},
      {"2206", false, {"5301", "2201", "2203", "2204", "2206", "2205", "2202"}},
      {"2206", true, {"5301", "2201", "2203", "2204", "2206", "2205", "2202"}},
  };
  for (const auto& [infno, malformed, messages] : cases) {
    SCOPED_TRACE(infno);
    BillScene scene;
    scene.kiosk.QuoteBills();  // The steps of this visit must not leak into the next.
    // Drops the first quote's messages, so that the list below is the second quote's alone.
    scene.hospital.ClearJournals();
    if (malformed) {
      // Only the output is emptied. The rest of the answer still reports success, so the failure
      // arises while the library reads it.
      scene.hospital.EditAnswers(infno, [](Json& answer) { answer["output"].clear(); });
    } else {
      scene.FailMessage({Failure::kRefusal, infno});
    }
    EXPECT_EQ(scene.kiosk.QuoteBills().message, kFailed);
    EXPECT_EQ(scene.hospital.MessagesSent(), messages);
    // An unusable answer is reported as an error of a module, a refusal as the interface's own
    // message.
    EXPECT_THAT(scene.kiosk.dialogs.Texts(), ElementsAre(StartsWith(malformed ? "错误模块：" : "接口【")));
  }
}

// The fee upload's message is the first to read the server's clock once 2203's answer has been logged.
TEST(Rollback, FollowsAFeeUploadWhoseMessageCannotBeBuilt) {
  // Bills ask 5301 first and registrations do not. On both roads 2204 is missing because its
  // message could not be built, and so 2205 is missing too: nothing was uploaded that it could
  // cancel.
  const struct {
    const char* road;
    std::function<Answer(Kiosk&)> quote;
    Texts messages;
  } roads[] = {
      {"bills", [](Kiosk& kiosk) { return kiosk.QuoteBills(); }, {"5301", "2201", "2203", "2202"}},
      {"registration", [](Kiosk& kiosk) { return kiosk.QuoteRegistration(); }, {"2201", "2203", "2202"}},
  };
  for (const auto& [road, quote, messages] : roads) {
    SCOPED_TRACE(road);
    BillScene scene;
    int logged = 0;
    scene.hospital.on_command = [&](const Command& command) {
      // Other statements do not count, since the test for the log's insert comes before the
      // increment.
      if (!Contains(command.text, u"YN_医保调用日志_INSERT") || ++logged < 2) return;
      scene.hospital.on_command = nullptr;
      scene.FailStatement({.matching = "Get_Current_Date"});
    };

    EXPECT_EQ(quote(scene.kiosk).message, kFailed);
    EXPECT_THAT(scene.kiosk.dialogs.boxes, ElementsAre(Field(&Box::title, "创建JSON头")));
    EXPECT_EQ(scene.hospital.MessagesSent(), messages);
    EXPECT_THAT(scene.hospital.ProceduresCalled(),
                IsSupersetOf({"qv_就诊登记记录_DELETE", "Qv_YN_平台参保信息_Delete",
                              "Qv_YN_平台参保身份_Delete", "Qv_YN_平台就诊信息_Delete"}));
  }
}

TEST(Rollback, CleansTheHisEvenWhenThePlatformRefusesToCancel) {
  BillScene scene;
  LabelTheCardRow(scene);
  // This statement fails after the fees have been uploaded, so the rollback has both 2205 and 2202
  // to send.
  scene.FailStatement({.matching = "Qv_YN_平台参保身份_Modify"});
  scene.FailMessage({Failure::kRefusal, "2205"});
  EXPECT_EQ(scene.kiosk.QuoteBills().message, kFailed);

  const Box& report = scene.kiosk.dialogs.boxes.at(0);
  EXPECT_THAT(report.text,
              StartsWith("错误模块：门诊虚拟结算_YNZHYB\r\n错误号：-2147217900\r\n错误描述：ORA-"));
  // Comparing the box with its own text leaves the style and the title to check. The database's
  // wording after "ORA-" is left open.
  EXPECT_EQ(report, (Box{report.text, 4096, "OraOLEDB"}));
  // The cancellation names the batch "0000", not the number under which the fees were uploaded.
  scene.ExpectJson(scene.Input("2205"),
                   R"({"data": {"psn_no": "53000001", "mdtrt_id": "$visit", "chrg_bchno": "0000"}})");
  // Sent although 2205 was refused: one failed cancellation does not hold back the next.
  scene.ExpectJson(
      scene.Input("2202"),
      R"({"data": {"psn_no": "53000001", "mdtrt_id": "$visit", "ipt_otp_no": "1001_20250324090507"}})");

  ExpectFourCleanUps(scene);
  Hospital& hospital = scene.hospital;
  for (const std::string table : {"就诊登记记录", "YN_平台就诊信息", "YN_平台参保信息", "门诊处方预算"}) {
    EXPECT_EQ(hospital.Scalar("Select Count(*) From " + table), "0") << table;
  }
}

// Before it deletes the visit record the rollback looks for a settled one of its key, in columns that are
// only the library's guess at the HIS. A HIS that names them otherwise, or a user who may not read the table,
// must not keep the failed visit's rows.
TEST(Rollback, CleansTheHisWhenTheVisitRecordCannotBeChecked) {
  // The two cases reach the same failure by different means: the script really renames the column,
  // while the refusal is injected into statements that read the table.
  const struct {
    const char* his;
    std::string script;
    std::string refusal;  // Of statements that read the visit record.
    std::string error;    // The database's.
  } cases[] = {
      {"names the column otherwise", "ALTER TABLE 就诊登记记录 RENAME COLUMN 结帐ID TO 结帐单ID;", "",
       R"(ORA-00904: "结帐ID": invalid identifier)"},
      {"grants no read", "", "table or view does not exist", "ORA-20101: table or view does not exist"},
  };
  for (const auto& his : cases) {
    SCOPED_TRACE(his.his);
    BillScene scene(his.script);
    scene.FailStatement({.matching = "Qv_YN_平台参保身份_Modify"});  // Once the visit record is saved.
    if (!his.refusal.empty()) scene.FailStatement({.matching = "From 就诊登记记录", .message = his.refusal});
    EXPECT_EQ(scene.kiosk.QuoteBills().message, kFailed);

    // The same four deletions as after a successful check, the visit record's included.
    ExpectFourCleanUps(scene);
    Hospital& hospital = scene.hospital;
    const std::string visit = scene.visit_id();
    for (const std::string table : {"就诊登记记录", "YN_平台就诊信息", "YN_平台参保信息"}) {
      EXPECT_EQ(hospital.Scalar("Select Count(*) From " + table), "0") << table;
    }

    const std::string log = scene.kiosk.ErrorLog();
    // The deletion goes ahead unchecked, so the log has to name the patient, the time, the visit
    // and the database's error for whoever needs to trace it.
    EXPECT_THAT(log, HasSubstr("出错对象：检查就诊信息\r\n事件对象：就诊登记记录\r\n错误号：-2147217900\r\n"
                               "错误描述：检查就诊信息失败，照常删除：病人ID=1001 结算时间=" +
                               kBeginTime + " mdtrt_id=" + visit + " " + his.error));
  }
}

// Only the check may fail softly: a deletion that fails stops the rollback, and the report quotes it.
TEST(Rollback, AFailedDeletionRaisesAfterAnUncheckedVisitRecord) {
  BillScene scene;
  scene.FailStatement({.matching = "Qv_YN_平台参保身份_Modify"});
  scene.FailStatement({.matching = "From 就诊登记记录", .message = "table or view does not exist"});
  // The kiosk gets just the words between the two markers, and gets them in place of the usual
  // kFailed.
  scene.FailStatement(
      {.matching = "qv_就诊登记记录_DELETE", .message = "[TARVEX]就诊登记记录删除失败[TARVEX]"});

  EXPECT_EQ(scene.kiosk.QuoteBills().message, "就诊登记记录删除失败");
  EXPECT_EQ(scene.hospital.CallsOf("qv_就诊登记记录_DELETE"), (Table{{"450", "1001", "0", kBeginTime}}));
  // The visit record is deleted first, so when that fails the clean-ups after it do not run.
  EXPECT_THAT(scene.hospital.CallsOf("Qv_YN_平台参保信息_Delete"), IsEmpty());
  EXPECT_THAT(scene.kiosk.ErrorLog(), HasSubstr("就诊登记记录删除失败,前一次SQL:qv_就诊登记记录_DELETE("));
}

TEST(Rollback, SparesThePatientsEarlierVisit) {
  for (const bool settled : {true, false}) {
    BillScene scene;
    const Answer quote = scene.kiosk.QuoteBills({{"cfxhhj", "A0000001"}});
    if (settled) scene.kiosk.PayBills(quote);
    // Set after the first bill is finished, so that the refusal meets the second one.
    scene.FailMessage({Failure::kRefusal, "2204"});

    ASSERT_EQ(scene.kiosk.QuoteBills({{"cfxhhj", "A0000002"}}).message, kFailed);
    // The two bills' fee rows have different times, so deleting the second visit's record by
    // patient and time leaves the first one's alone, whether settled or merely quoted.
    EXPECT_EQ(scene.hospital.Rows("Select 结算时间, 结帐ID From 就诊登记记录"),
              (Table{{kBeginTime, settled ? "800001" : "NULL"}}));
  }
}

// The HIS keys a visit record by patient and time alone, and a visit's time is its fee rows': two visits of
// one patient that begin in the same second share a key.
std::string SameTimeAs(const std::string& first, const std::string& second) {
  // The subquery may return one row only, hence the row number 1. Its time goes to all rows of the
  // second number.
  return "UPDATE 门诊费用记录 SET 登记时间 = (SELECT 登记时间 FROM 门诊费用记录 WHERE NO = '" + first +
         "' AND 序号 = 1) WHERE NO = '" + second + "';";
}

TEST(Rollback, SparesASettledVisitThatBeganInTheSameSecond) {
  // Every road must end with two visits of patient 1001 at the same time. For the reservations
  // R0000002 is therefore handed to that patient in both tables first. The last case leaves out
  // the payment and shows that the record is spared for being settled, not for being older.
  const struct {
    const char* road;
    std::string script;
    bool bills;
    Params first, second;
    bool settled = true;
  } cases[] = {
      {"bills", SameTimeAs("A0000001", "A0000002"), true, {{"cfxhhj", "A0000001"}}, {{"cfxhhj", "A0000002"}}},
      {"registrations", "", false, {}, {{"hm", "102"}}},  // Both begin now, and the clock stands still.
      {"reservations",
       "UPDATE 病人挂号记录 SET 病人ID = 1001 WHERE NO = 'R0000002';"
       "UPDATE 门诊费用记录 SET 病人ID = 1001 WHERE NO = 'R0000002';" +
           SameTimeAs("R0000001", "R0000002"),
       false,
       {{"hm", "103"}, {"yyxh", "R0000001"}},
       {{"hm", "103"}, {"yyxh", "R0000002"}}},
      {"a bill quoted only",
       SameTimeAs("A0000001", "A0000002"),
       true,
       {{"cfxhhj", "A0000001"}},
       {{"cfxhhj", "A0000002"}},
       false},
  };
  for (const auto& road : cases) {
    SCOPED_TRACE(road.road);
    BillScene scene(road.script);
    Kiosk& kiosk = scene.kiosk;
    Hospital& hospital = scene.hospital;
    const auto quote = [&](const Params& params) {
      return road.bills ? kiosk.QuoteBills(params) : kiosk.QuoteRegistration(params);
    };
    const Answer first = quote(road.first);
    ASSERT_TRUE(first.ok());
    if (road.settled) {
      ASSERT_TRUE((road.bills ? kiosk.PayBills(first) : kiosk.Register(first)).ok());
    }
    // Taken before the second quote, for comparison afterwards. The two assertions after it make
    // sure that there is one record and that it is settled exactly when the road says so;
    // otherwise the rest would prove nothing.
    const Table earlier = hospital.Rows("Select 结算时间, 结帐ID, mdtrt_id From 就诊登记记录");
    ASSERT_EQ(earlier.size(), 1u);
    ASSERT_EQ(earlier[0][1] != "NULL", road.settled);

    hospital.ClearJournals();
    // 2206 comes late: the second visit is open and its fees are uploaded, so there is a full
    // rollback to do.
    scene.FailMessage({Failure::kRefusal, "2206"});
    ASSERT_FALSE(quote(road.second).ok());
    const std::string visit = scene.visit_id();
    // The visits share the key in the HIS but not the platform's id. That lets the deletions by
    // visit id strike the failed visit alone.
    ASSERT_NE(visit, earlier[0][2]);

    // The notice joins the two visits: the time and the settlement id are the earlier record's,
    // the mdtrt_id is that of the visit being rolled back.
    const std::string notice = "就诊登记记录已结帐，未删除：病人ID=1001 结算时间=" + earlier[0][0] +
                               " 结帐ID=" + earlier[0][1] + " mdtrt_id=" + visit;
    if (road.settled) {
      // The row must be the same down to its mdtrt_id, so the second quote may not have written
      // its own visit into the settled record either.
      EXPECT_EQ(hospital.Rows("Select 结算时间, 结帐ID, mdtrt_id From 就诊登记记录"), earlier);
      EXPECT_THAT(hospital.CallsOf("qv_就诊登记记录_DELETE"), IsEmpty());
      EXPECT_THAT(kiosk.ErrorLog(), HasSubstr(notice));
    } else {
      // Nothing was settled under the key, so the record goes, although the earlier quote had used
      // it too.
      EXPECT_THAT(hospital.Rows("Select 结帐ID From 就诊登记记录"), IsEmpty());
      EXPECT_EQ(hospital.CallsOf("qv_就诊登记记录_DELETE"), (Table{{"450", "1001", "0", earlier[0][0]}}));
      EXPECT_THAT(kiosk.ErrorLog(), Not(HasSubstr("未删除")));
    }
    // These three run on every road, because sparing the visit record must not leave the failed
    // visit's other rows behind.
    EXPECT_EQ(hospital.CallsOf("Qv_YN_平台参保信息_Delete"), (Table{{"450", "1001", visit}}));
    EXPECT_EQ(hospital.CallsOf("Qv_YN_平台参保身份_Delete"), (Table{{"450", "1001", visit}}));
    EXPECT_EQ(hospital.CallsOf("Qv_YN_平台就诊信息_Delete"), (Table{{"450", "1001", "0", visit}}));
  }
}

TEST(Rollback, CancellingAfterASettlementSparesTheSettledVisit) {
  BillScene scene;
  ASSERT_TRUE(scene.QuoteAndPay().ok());
  // Calls the plugin directly, past the kiosk. It reports success, yet the record with settlement
  // 800001 has to stay.
  ASSERT_TRUE(scene.kiosk.library.plugin().IdentifyCancel(1001, 450));
  EXPECT_EQ(scene.hospital.Scalar("Select 结帐ID From 就诊登记记录"), "800001");
}

}  // namespace
}  // namespace brellin::test
