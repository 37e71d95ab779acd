// What an insured BDRGH001 tells the platform and stores in the HIS.
#include "registration_test.h"

namespace brellin::test {
namespace {

// The patient ID and the time of the quote, to the second, joined by an underscore.
const std::string kOutpatientNumber = "1001_20250324090507";

// Adds to the registration fixture a view of the last fee upload and ways to change what is
// uploaded: more rows in a reservation, or other insurance parameters.
class RegistrationPreSettlement : public RegistrationTest {
 protected:
  Json FeeItems() const { return hospital.LastRequest("2204")["input"]["feedetail"]; }

  // Some members of each uploaded item, named by their JSON pointers.
  Table Uploaded(const Texts& members) const {
    // Pointers also reach nested members such as exp_content/dosform_name. A member that is absent
    // raises an error instead of passing as an empty text.
    Table table;
    for (const Json& item : FeeItems()) {
      Texts& row = table.emplace_back();
      for (const std::string& member : members) row.push_back(item.at(Json::json_pointer("/" + member)));
    }
    return table;
  }

  // Gives patient 1001's reservation one more fee row.
  void Reserve(int 序号, int item, int quantity, double amount) {
    // The item's ID and category are selected from 收费细目, so an item that does not exist there adds
    // no row and gives no error.
    std::ostringstream script;
    script
        << "INSERT INTO 门诊费用记录 (记录性质, 记录状态, NO, 病人ID, 付数, 开单人, 登记时间, 收费细目ID, 收费类别,"
        << " 序号, 数次, 实收金额) SELECT 4, 0, 'R0000001', 1001, 1, '郑外科', sysdate(), ID, 类别, " << 序号
        << ", " << quantity << ", " << amount << " FROM 收费细目 WHERE ID = " << item;
    Script(script.str());
  }

  // Only changes a parameter that already has a row. The configuration is kept once loaded, so
  // tests that use this create a new Kiosk afterwards.
  void Switch(const std::string& parameter, const std::string& value) {
    Script("UPDATE 保险参数 SET 参数值 = '" + value + "' WHERE 参数名 = '" + parameter + "'");
  }
};

TEST_F(RegistrationPreSettlement, AFeeItemCarriesTheVisitsNumberAndDiagnosis) {
  kiosk.QuoteRegistration();

  // Compared as dumped text, which fixes the order of the members and the number of decimals: two
  // for amounts, four for counts and six for prices. Members without a value are sent as empty
  // strings, not left out.
  const Json expected = {
      {"feedetl_sn", "501_1_P3O957"},
      {"mdtrt_id", VisitId()},
      {"psn_no", "53000001"},
      {"chrg_bchno", kOutpatientNumber},
      {"dise_codg", "Z01.700"},
      {"rxno", kOutpatientNumber},
      {"rx_circ_flag", "0"},
      {"fee_ocur_time", "2025-03-24 09:05:07"},
      {"med_list_codg", "YB501"},
      {"medins_list_codg", "501"},
      {"det_item_fee_sumamt", "10.00"},
      {"cnt", "1.0000"},
      {"pric", "10.000000"},
      {"sin_dos_dscr", ""},
      {"used_frqu_dscr", ""},
      {"prd_days", ""},
      {"medc_way_dscr", ""},
      {"bilg_dept_codg", "A03"},
      {"bilg_dept_name", "内科"},
      {"bilg_dr_codg", "D530000000001"},
      {"bilg_dr_name", "示例医生"},
      {"acord_dept_codg", "A03"},
      {"acord_dept_name", "内科"},
      {"orders_dr_code", ""},
      {"orders_dr_name", ""},
      {"hosp_appr_flag", "2"},
      {"tcmdrug_used_way", ""},
      {"etip_flag", "0"},
      {"etip_hosp_code", ""},
      {"dscg_tkdrug_flag", ""},
      {"matn_fee_flag", "0"},
      {"exp_content",
       {{"act_purc_pric", ""},
        {"spec", ""},
        {"prodentp_name", ""},
        {"dosform_name", ""},
        {"pacmatl_name", ""},
        {"unt_name", ""},
        {"dosunt", ""},
        {"sin_dos", ""},
        {"orplc", ""},
        {"used_mtd", ""},
        {"medins_list_name", "内科诊查费"},
        {"feedetl_souc", ""},
        {"medins_brand", ""},
        {"reg_num", ""},
        {"dispensing_granules_flag", ""},
        {"decoction_pieces_flag", ""},
        {"med_chrgitm_type", ""}}},
  };
  EXPECT_EQ(FeeItems()[0].dump(1), expected.dump(1));
  // The visit has to be told the same diagnosis that the fee items carry in dise_codg.
  const Json diagnosis = hospital.LastRequest("2203")["input"]["diseinfo"].at(0);
  EXPECT_EQ(diagnosis["diag_code"], "Z01.700");
  EXPECT_EQ(diagnosis["diag_name"], "实验室检查");
}

TEST_F(RegistrationPreSettlement, AScheduleIsPricedAtTodaysPricesForThePatientsFeeCategory) {
  // The category halves item 501 from 10 to 5. Its two added prices are ignored, one having
  // expired and the other not yet begun. Items 503, which is free, and 504, which is not mapped
  // for this insurance, are dropped, and the uploaded rows are still numbered 1 to 3 without a
  // gap.
  Script(
      "INSERT INTO 费别 VALUES ('优惠', NULL, 50);"
      "UPDATE 病人信息 SET 费别 = '优惠' WHERE 病人ID = 1001;"
      "INSERT INTO 收费从属项目 VALUES (501, 605, 3), (501, 504, 1), (501, 503, 1);"
      "INSERT INTO 收费价目 VALUES (501, 1, 7, '1990-01-01 00:00:00', '1999-12-31 23:59:59'),"
      "                            (501, 1, 99, '2026-01-01 00:00:00', NULL);"
      // One item costs nothing, and one is mapped for another insurance only.
      "UPDATE 收费价目 SET 现价 = 0 WHERE 收费细目ID = 503;"
      "UPDATE 保险支付项目 SET 险类 = 451 WHERE 收费细目ID = 504");

  kiosk.QuoteRegistration();

  EXPECT_EQ(Uploaded({"feedetl_sn", "cnt", "pric", "det_item_fee_sumamt"}),
            (Table{{"501_1_P3O957", "1.0000", "5.000000", "5.00"},
                   {"502_2_P3O957", "1.0000", "1.000000", "1.00"},
                   {"605_3_P3O957", "3.0000", "15.000000", "45.00"}}));
}

TEST_F(RegistrationPreSettlement, AReservationUploadsAllItsRowsUnderTheFirstRowsDoctorAndTime) {
  Script("UPDATE 门诊费用记录 SET 执行部门ID = 14, 付数 = 2, 数次 = 3 WHERE NO = 'R0000001'");
  // These rows name another doctor and a later time than the reservation's first row, yet the
  // upload uses the first row's for all of them.
  Reserve(2, 502, 1, 0);
  Reserve(0, 503, 0, 0);

  kiosk.QuoteRegistration(kReservation);

  // Unlike a schedule, a reservation uploads rows that cost nothing. The first count is 2 times 3,
  // and a row numbered 0 gets an empty place in its feedetl_sn.
  EXPECT_EQ(Uploaded({"feedetl_sn", "cnt", "det_item_fee_sumamt", "bilg_dr_name", "bilg_dept_name",
                      "acord_dept_name"}),
            (Table{{"R0000001_1_P3O957", "6.0000", "15.00", "冯中医", "中医科", "眼科"},
                   {"R0000001_2_P3O957", "1.0000", "0.00", "冯中医", "中医科", "眼科"},
                   {"R0000001__P3O957", "0.0000", "0.00", "冯中医", "中医科", "眼科"}}));
  EXPECT_EQ(hospital.LastRequest("2201")["input"]["data"]["begntime"], "2025-03-24 00:06:00");
  EXPECT_EQ(kiosk.dialogs.pumps, 3);
}

TEST_F(RegistrationPreSettlement, WithoutADefaultDoctorTheSchedulesOwnOrders) {
  // With the default name emptied, the visit goes out under the doctor of the schedule, 吴内科,
  // instead of 示例医生.
  kiosk.settings.Set(ToUtf8(Settings::kOwnSection), ToUtf8(Settings::kDefaultDoctorName), "");

  kiosk.QuoteRegistration();

  EXPECT_EQ(hospital.LastRequest("2201")["input"]["data"]["dr_name"], "吴内科");
}

TEST_F(RegistrationPreSettlement, HerbsAndMaterialsAreDescribedButNoPurchasePriceIsSent) {
  // Turned on to show that act_purc_pric stays empty even so.
  Switch("上传集采价格", "1");
  // The item's ID doubles as its row number, which keeps the rows in this order behind the
  // reservation's own item 504.
  for (const int item : {601, 602, 603, 604}) Reserve(item, item, 1, 1);

  Kiosk(hospital).QuoteRegistration(kReservation);

  EXPECT_EQ(Uploaded({"medins_list_codg", "tcmdrug_used_way", "exp_content/dosform_name",
                      "exp_content/med_chrgitm_type", "exp_content/act_purc_pric"}),
            (Table{{"504", "", "", "", ""},
                   {"601", "", "", "", ""},
                   {"602", "1", "", "", ""},
                   {"603", "1", "配方颗粒", "", ""},
                   {"604", "", "", "08", ""}}));
}

TEST_F(RegistrationPreSettlement, OnlyARestrictedItemAsksForItsApproval) {
  Reserve(2, 502, 1, 1);
  Reserve(3, 503, 1, 1);
  // Makes 502 restricted without a verdict and 503 restricted with the verdict "0". Item 504 gets
  // the same verdict but is not restricted, so it has to be ignored there.
  Script(
      "INSERT INTO V_YN_限制项目 VALUES (502), (503);"
      "UPDATE 医保项目属性 SET 门诊审批标志 = '0' WHERE 收费细目ID IN (503, 504)");
  // With restrictions off, each item is sent as "2". With them on, a missing verdict gives "1", or
  // "2" when unapproved items count as self-paid, while an explicit "0" is sent as it is in both
  // cases.
  const struct {
    const char *restrictions, *unapproved_is_self_paid;
    Table flags;  // Of an unrestricted item, of one without a verdict, and of one with the verdict "0".
  } cases[] = {
      {"0", "0", {{"2"}, {"2"}, {"2"}}},
      {"1", "0", {{"2"}, {"1"}, {"0"}}},
      {"1", "1", {{"2"}, {"2"}, {"0"}}},
  };
  for (const auto& c : cases) {
    Switch("门诊限制项目", c.restrictions);
    Switch("门诊限制项目不审批按自费处理", c.unapproved_is_self_paid);
    Kiosk(hospital).QuoteRegistration(kReservation);
    EXPECT_EQ(Uploaded({"hosp_appr_flag"}), c.flags) << c.restrictions << c.unapproved_is_self_paid;
  }
}

TEST_F(RegistrationPreSettlement, ABranchUsesTheOtherMappingAndRollsBackWhereThatHasAGap) {
  Switch("分院模式", "1");
  Switch("对照险类", "451");
  // Leaves item 502 without a mapping for 451. Clinic 102 charges only 503 and goes through, while
  // the default clinic charges 501 and 502 and meets the gap.
  Script(
      "INSERT INTO 保险支付项目 (险类, 收费细目ID, 项目编码, 项目名称) VALUES (451, 501, 'FY501', '诊查'), (451, 503, 'FY503', '诊查')");
  Kiosk branch(hospital);

  branch.QuoteRegistration({{"hm", "102"}});
  EXPECT_EQ(Uploaded({"med_list_codg"}), (Table{{"FY503"}}));

  Forget();
  EXPECT_THAT(branch.QuoteRegistration(), IsRefusal(kPreSettlementFailed));
  EXPECT_THAT(
      branch.dialogs.boxes,
      ElementsAre(
          Box{"HIS内码：502\r\nHIS编码：GH02\r\nHIS名称：挂号费\r\nHIS规格：\r\n获取不到对码信息！", 4096}));
  // The gap is found only after the visit was opened, so 2202 has to take the visit back. No fees
  // were uploaded yet, hence no 2204 and no 2205.
  EXPECT_EQ(hospital.MessagesSent(), (Texts{"2201", "2203", "2202"}));
}

// The undo mirrors the progress made. A refused 2201 needs none, an opened visit is taken back
// with 2202, and 2205 comes before it only if the fees of 2204 were accepted.
TEST_F(RegistrationPreSettlement, AFailureTakesBackAsMuchAsThePlatformWasToldAndLocksNothing) {
  const auto refuse = [](const char* infno) {
    return [=](Scene& scene) { scene.hospital.platform.faults().Add({.matching = infno}); };
  };
  const auto answer = [](const char* member, const Json& value) {
    // Captures by value, because the returned function runs after the helper's own arguments are
    // gone.
    return [=](Scene& scene) {
      scene.hospital.EditAnswers("2206", [=](Json& reply) { reply["output"]["setlinfo"][member] = value; });
    };
  };
  const std::string report = "错误模块：门诊虚拟结算_YNZHYB\r\n错误号：";
  const Texts everything = {"2201", "2203", "2204", "2206", "2205", "2202"};
  const struct {
    std::function<void(Scene&)> arrange;
    std::string box;
    Texts messages;
  } cases[] = {
      {[](Scene& scene) { scene.Script("DELETE FROM 医保医师对照; DELETE FROM 人员表 WHERE ID = 9002"); },
       "【示例医生】可能没有",
       {}},
      {refuse("2201"), "接口【2201】", {"2201"}},
      {refuse("2203"), "接口【2203】", {"2201", "2203", "2202"}},
      {[](Scene& scene) {
         // Deletes the item while the quote is under way: the visit is already open when the
         // mapping is looked up, which is why 2202 follows.
         scene.Before("中心名称", [&scene] { scene.Script("DELETE FROM 收费细目 WHERE ID = 501"); });
       },
       "未找到对码信息！",
       {"2201", "2203", "2202"}},
      {refuse("2204"), "接口【2204】", {"2201", "2203", "2204", "2202"}},
      {refuse("2206"), "接口【2206】", everything},
      {answer("medfee_sumamt", 12.01), "医院费用总额【12.00】与中心费用总额【12.01】不等", everything},
      {answer("maf_pay", nullptr), report + "94\r\n", everything},
      {[](Scene& scene) { scene.hospital.his.faults().Add({.matching = "Qv_YN_平台参保身份_Modify"}); },
       report, everything},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    // Each case gets a hospital of its own, since deleted rows and edited answers would otherwise
    // carry over into the next one.
    Scene scene;
    c.arrange(scene);

    EXPECT_THAT(scene.kiosk.QuoteRegistration(), IsRefusal(kPreSettlementFailed));
    EXPECT_THAT(scene.kiosk.dialogs.Texts(), ElementsAre(StartsWith(c.box)));
    EXPECT_EQ(scene.hospital.MessagesSent(), c.messages);
    EXPECT_THAT(scene.LockedNumbers(), IsEmpty());
    // The last case fails in a HIS procedure after the platform has answered, so these tables stay
    // empty only if the HIS writes are undone as well.
    EXPECT_THAT(
        scene.hospital.Rows("Select 病人ID From 就诊登记记录 Union All Select 病人ID From YN_平台参保信息"),
        IsEmpty());
  }
}

TEST_F(RegistrationPreSettlement, ARollbackSparesTheEarlierVisit) {
  for (const bool settled : {true, false}) {
    Scene scene;
    const Answer quote = scene.Quoted();
    const std::string earlier = scene.VisitId();
    if (settled) scene.kiosk.Register(quote);
    // Moves the clock on so that the second visit gets another outpatient number, which contains
    // the time, and the two can be told apart.
    scene.hospital.now = scene.hospital.now.PlusSeconds(60);
    // Lets the second visit open but not continue, so a rollback is needed while the patient also
    // has an earlier visit that must survive, paid or unpaid.
    scene.hospital.platform.faults().Add({.matching = "2203"});

    EXPECT_THAT(scene.kiosk.QuoteRegistration({{"hm", "102"}}), IsRefusal(kPreSettlementFailed));
    EXPECT_EQ(scene.hospital.Rows("Select mdtrt_id, 结帐ID From 就诊登记记录"),
              (Table{{earlier, settled ? "800001" : "NULL"}}));
    // The new visit uploaded no fees. A 2205 could only hit those of the earlier visit.
    EXPECT_THAT(scene.hospital.MessagesSent(), Not(Contains("2205")));
  }
}

TEST_F(RegistrationPreSettlement, StoresTheVisitWithTheInsuredStatusAndTheIdentities) {
  kiosk.QuoteRegistration();

  Texts procedures = hospital.ProceduresCalled();
  // Log entries are dropped because only the procedures that store the visit, and their order,
  // matter here.
  std::erase(procedures, "YN_医保调用日志_INSERT");
  EXPECT_EQ(procedures,
            (Texts{"Qv_YN_平台报销明细_Modify", "Qv_YN_平台报销明细_Modify", "qv_就诊登记记录_UPDATE",
                   "Qv_YN_平台参保信息_Modify", "Qv_YN_平台参保身份_Modify"}));
  const std::string visit = "'" + VisitId() + "'";
  // The typed form shows how each argument was bound: numbers bare, texts in quotes and times in
  // brackets. A text bound as a number would lose that distinction.
  EXPECT_EQ(TypedCallsOf("Qv_YN_平台参保信息_Modify"),
            (Table{{"450", "1001", visit, "'310'", "'职工基本医疗保险'", "'11'", "'在职'", "'0'", "'否'",
                    "'530102'", "'示例科技公司(A123)'", "'500'"}}));
  EXPECT_EQ(TypedCallsOf("Qv_YN_平台参保身份_Modify"),
            (Table{{"450", "1001", visit, "'23'", "'23'", "'231'", "'231'", "'示例身份'",
                    "[2020-01-01 00:00:00]", "[2099-12-31 23:59:59]"}}));
  EXPECT_EQ(hospital.Rows("Select 结算时间, 医疗类别, 诊断, 诊断2, ipt_otp_no, mdtrt_id From 就诊登记记录"),
            (Table{{"2025-03-24 09:05:07", "11", "Z01.700|实验室检查", "Z01.700|实验室检查",
                    kOutpatientNumber, VisitId()}}));
}

TEST_F(RegistrationPreSettlement, ThePersonQuerysRowsAreStoredAgainButNeverForAnotherPerson) {
  // VisitId is asked anew at each call, so the rows are counted for the latest visit and not for
  // the first.
  const auto rows_of_the_visit = [&] {
    const std::string where = " Where mdtrt_id = '" + VisitId() + "'";
    return Texts{hospital.Scalar("Select Count(*) From YN_平台参保信息" + where),
                 hospital.Scalar("Select Count(*) From YN_平台参保身份" + where)};
  };
  Quoted();
  Quoted();
  EXPECT_EQ(rows_of_the_visit(), (Texts{"1", "1"}));

  // The resident's card is read at another kiosk, so this one has only the employee's person query
  // at hand. It must store no rows rather than file the employee's under the resident's visit.
  ASSERT_TRUE(Kiosk(hospital).ReadCard("resident").ok());
  Quoted({{"patid", "1002"}});
  EXPECT_EQ(rows_of_the_visit(), (Texts{"0", "0"}));
}

}  // namespace
}  // namespace brellin::test
