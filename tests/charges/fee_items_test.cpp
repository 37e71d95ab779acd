// What 2204 says about each fee row of a bill.
#include "support/bill_scene.h"

namespace brellin::test {
namespace {

using testing::ElementsAre;

const std::string kFailed = "医保挂号预结算失败【】！";

std::string SetItem(int item, const std::string& assignments) {
  return "UPDATE 医保项目属性 SET " + assignments + " WHERE 收费细目ID = " + std::to_string(item) + ";";
}

// One member of every uploaded item, by its path.
Texts Uploaded(BillScene& scene, const std::string& path) {
  Texts values;
  const Json items = scene.Input("2204")["feedetail"];
  for (const Json& item : items) values.push_back(item.at(Json::json_pointer(path)));
  return values;
}

Texts UploadedAfter(const std::string& script, const std::string& path) {
  BillScene scene(script);
  EXPECT_TRUE(scene.kiosk.QuoteBills().ok()) << script;
  return Uploaded(scene, path);
}

// The bound values of each statement that names the function.
Table QueriesOf(const Hospital& hospital, TextView function) {
  Table queries;
  for (const Command& command : hospital.commands) {
    if (!Contains(command.text, function)) continue;
    Texts& values = queries.emplace_back();
    for (const Parameter& parameter : command.parameters) values.push_back(ToUtf8(parameter.value.ToText()));
  }
  return queries;
}

TEST(FeeItems, ItemHasItsMembersInThePlatformsOrder) {
  BillScene scene(SetItem(603, "自费编码标志 = '2'"));
  scene.kiosk.QuoteBills();

  scene.ExpectJson(scene.Input("2204")["feedetail"][2], R"({
    "feedetl_sn": "A0000001_3_P3O957", "mdtrt_id": "$visit", "psn_no": "53000001",
    "chrg_bchno": "1001_20250324090507", "dise_codg": "", "rxno": "A0000001", "rx_circ_flag": "0",
    "fee_ocur_time": "2025-03-24 09:05:07", "med_list_codg": "YB603", "medins_list_codg": "603",
    "det_item_fee_sumamt": "24.00", "cnt": "6.0000", "pric": "4.000000",
    "sin_dos_dscr": "", "used_frqu_dscr": "", "prd_days": "", "medc_way_dscr": "",
    "bilg_dept_codg": "A03", "bilg_dept_name": "内科", "bilg_dr_codg": "D530000000002", "bilg_dr_name": "吴内科",
    "acord_dept_codg": "0334", "acord_dept_name": "门诊药房", "orders_dr_code": "", "orders_dr_name": "",
    "hosp_appr_flag": "2", "tcmdrug_used_way": "1", "etip_flag": "0", "etip_hosp_code": "",
    "dscg_tkdrug_flag": "", "matn_fee_flag": "0",
    "exp_content": {
      "act_purc_pric": "3.200000", "spec": "", "prodentp_name": "", "dosform_name": "配方颗粒",
      "pacmatl_name": "", "unt_name": "", "dosunt": "", "sin_dos": "", "orplc": "", "used_mtd": "",
      "medins_list_name": "示例黄芪颗粒", "feedetl_souc": "", "medins_brand": "", "reg_num": "",
      "dispensing_granules_flag": "", "decoction_pieces_flag": "", "med_chrgitm_type": ""}})");
  EXPECT_EQ(Uploaded(scene, "/feedetl_sn"),
            (Texts{"A0000001_1_P3O957", "A0000001_2_P3O957", "A0000001_3_P3O957", "A0000001_4_P3O957",
                   "A0000002_1_P3O957"}));
  EXPECT_EQ(Uploaded(scene, "/exp_content/dosform_name"), (Texts{"", "", "配方颗粒", "", ""}));
  EXPECT_EQ(Uploaded(scene, "/acord_dept_codg"), Texts(5, "0334")) << "the first row decides for all";
}

TEST(FeeItems, AmountComesFromTheRoundedPriceAndQuantity) {
  BillScene scene(SetFeeRow(602, "实收金额 = 10, 付数 = 1, 数次 = 3, 序号 = 0") +
                  SetFeeRow(604, "实收金额 = 5, 数次 = 0"));
  ASSERT_TRUE(scene.kiosk.QuoteBills().ok());

  const Json items = scene.Input("2204")["feedetail"];
  const auto numbers = [](const Json& item) {
    return Texts{item["feedetl_sn"], item["pric"], item["cnt"], item["det_item_fee_sumamt"]};
  };
  EXPECT_EQ(numbers(items[1]), (Texts{"A0000001__P3O957", "3.333333", "3.0000", "10.00"}));
  EXPECT_EQ(numbers(items[3]), (Texts{"A0000001_4_P3O957", "5.000000", "0.0000", "0.00"}));
  EXPECT_EQ(items.back()["det_item_fee_sumamt"], "5.00") << "the rounding item makes up for it";
}

TEST(FeeItems, RowThatCostsNothingIsLeftOutButCountsAsAHerb) {
  const std::string unmapped = "DELETE FROM 保险支付项目 WHERE 收费细目ID = 602;";
  EXPECT_EQ(UploadedAfter(SetFeeRow(602, "实收金额 = 0.004") + unmapped, "/tcmdrug_used_way"),
            (Texts{"", "1", "", ""}));
  EXPECT_EQ(UploadedAfter(SetFeeRow(602, "记录状态 = 1"), "/tcmdrug_used_way"), (Texts{"", "2", "", ""}));
}

TEST(FeeItems, PurchasePriceFollowsTheParameters) {
  const std::string no_herbal_cost = SetParameter("草药上传成本价控制", "1");
  const std::string prices = no_herbal_cost + SetParameter("上传集采价格", "1");
  const std::string ask_the_his = SetParameter("上传集采价格自定义函数获取", "1");

  // A drug goes by its 单价, which has four decimals; anything else by the item's own price.
  const std::string thirds = SetFeeRow(601, "数次 = 3") + SetFeeRow(604, "实收金额 = 10");
  const struct {
    std::string script;
    Texts prices;
  } cases[] = {
      {ask_the_his, {"", "0.400000", "3.200000", "", ""}},
      {SetItem(602, "草药成本价 = NULL"), {"", "", "3.200000", "", ""}},
      {SetParameter("草药上传成本价控制", "3"), {"", "0.400000", "3.200000", "", ""}},
      {prices + thirds, {"16.666700", "", "", "3.333333", "30.000000"}},
      {prices + thirds + "UPDATE 收费细目 SET 类别 = '6' WHERE ID = 604;",
       {"16.666700", "", "", "3.333300", "30.000000"}},
      {prices + ask_the_his + SetItem(604, "集采信息 = '0|0.0456789'") + SetItem(605, "集采信息 = '1|0'"),
       {"18.500000", "", "", "0.045679", "30.000000"}},
  };
  for (const auto& [script, expected] : cases) {
    EXPECT_EQ(UploadedAfter(script, "/exp_content/act_purc_pric"), expected) << script;
  }
}

TEST(FeeItems, MaterialsGetTheirChargeCategory) {
  const std::string path = "/exp_content/med_chrgitm_type";
  const std::string drug_called_material = SetItem(601, "是否材料 = '1', 材料收费项目类别 = '09'");
  EXPECT_EQ(UploadedAfter(drug_called_material, path), (Texts{"", "", "", "08", ""}));
  EXPECT_EQ(UploadedAfter(drug_called_material + SetParameter("材料不通过材料模块管理", "1"), path),
            (Texts{"09", "", "", "08", ""}));
}

TEST(FeeItems, HisFunctionsAreAskedAboutTheRightRow) {
  BillScene scene(SetParameter("门诊限制项目不审批按自费处理", "1") + SetParameter("上传集采价格", "1") +
                  SetParameter("上传集采价格自定义函数获取", "1") + SetFeeRow(603, "ID = 77") +
                  SetFeeRow(604, "ID = 78"));
  scene.kiosk.QuoteBills({{"cfxhhj", "A0000001"}});

  EXPECT_EQ(QueriesOf(scene.hospital, u"Qv_fun_YN_自费编码标志").back(),
            (Texts{"1001", "A0000001", "4", "604", "2"}));
  EXPECT_EQ(QueriesOf(scene.hospital, u"qvmx_fun_获取草药成本价").back(), (Texts{"603", "33400", "77"}));
  EXPECT_EQ(QueriesOf(scene.hospital, u"qvmx_fun_是否集采项目_价格").back(), (Texts{"604", "11", "78"}));
  ExpectTracedInOrder(scene.kiosk,
                      {"【rs医保信息类别】：5", "【获取费用id】", "【上传采集价格】", "【收费类别】：5",
                       "【rs医保信息类别】：7", "【获取费用id】", "【获取草药成本价】", "【收费类别】：7"});

  BillScene plain;
  plain.kiosk.QuoteBills();
  EXPECT_EQ(QueriesOf(plain.hospital, u"Qv_fun_YN_自费编码标志").back(),
            (Texts{"1001", "A0000002", "1", "605", "1"}));
}

TEST(FeeItems, BranchHospitalMayUseAnotherInsuranceTypesMapping) {
  const std::string other_mapping =
      "INSERT INTO 保险支付项目 (险类, 收费细目ID, 项目编码, 项目名称) SELECT 451, ID, 'FY' || ID, 名称 FROM 收费细目;";
  const struct {
    const char *分院模式, *对照险类, *code;
  } cases[] = {{"1", "451", "FY601"}, {"1", "0", "YB601"}, {"0", "451", "YB601"}};
  for (const auto& [分院模式, 对照险类, code] : cases) {
    const std::string script =
        other_mapping + SetParameter("分院模式", 分院模式) + SetParameter("对照险类", 对照险类);
    EXPECT_EQ(UploadedAfter(script, "/med_list_codg")[0], code);
  }
}

TEST(FeeItems, MissingMappingOrHerbalCostStopsTheUploadWithoutARollback) {
  const struct {
    std::string script;
    Box box;
  } cases[] = {
      {"DELETE FROM 保险支付项目 WHERE 收费细目ID = 604",
       {"HIS内码：604\r\nHIS编码：CL01\r\nHIS名称：示例注射器\r\nHIS规格：5ml\r\n获取不到对码信息！", 4096}},
      {"UPDATE 保险支付项目 SET 项目名称 = NULL WHERE 收费细目ID = 605",
       {"HIS内码：605\r\nHIS编码：ZL01\r\nHIS名称：示例雾化治疗\r\nHIS规格：\r\n获取不到对码信息！", 4096}},
      {"DELETE FROM 保险参数 WHERE 参数名 = '草药上传成本价控制';" + SetItem(602, "草药成本价 = 0"),
       {"获取不到中草药【示例甘草】成本价,不能上传,请检查！", 0, "Brellin"}},
  };
  for (const auto& [script, box] : cases) {
    BillScene scene(script);
    EXPECT_EQ(scene.kiosk.QuoteBills().message, kFailed);
    EXPECT_THAT(scene.kiosk.dialogs.boxes, ElementsAre(box));
    EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"5301", "2201", "2203"}));
    EXPECT_EQ(scene.hospital.CallsOf("qv_就诊登记记录_DELETE"), Table());
  }
}

TEST(FeeItems, ItemDeletedMeanwhileHasItsOwnMessage) {
  BillScene scene;
  scene.kiosk.dialogs.on_pump = [&] { scene.hospital.his.RunScript("DELETE FROM 收费细目 WHERE ID = 605"); };
  EXPECT_EQ(scene.kiosk.QuoteBills().message, kFailed);
  EXPECT_THAT(scene.kiosk.dialogs.boxes, ElementsAre(Box{"未找到对码信息！", 4096}));
  EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"5301", "2201", "2203"}));
}

TEST(FeeItems, UnusableHisAnswerIsReportedAndRolledBack) {
  const std::string ask_the_his =
      SetParameter("上传集采价格", "1") + SetParameter("上传集采价格自定义函数获取", "1");
  const struct {
    std::string script, number;
  } cases[] = {
      {SetItem(604, "自费编码标志 = NULL"), "94"},
      {SetFeeRow(604, "实收金额 = NULL"), "94"},
      {ask_the_his + SetItem(604, "集采信息 = '1'"), "9"},
  };
  for (const auto& [script, number] : cases) {
    BillScene scene(script);
    EXPECT_EQ(scene.kiosk.QuoteBills().message, kFailed);
    EXPECT_EQ(scene.hospital.MessagesSent(), (Texts{"5301", "2201", "2203", "2202"}));
    ExpectTracedInOrder(
        scene.kiosk,
        {"【门诊预结算错误信息1】：错误模块：门诊虚拟结算_YNZHYB\r\n错误号：" + number + "\r\n错误描述：",
         "【门诊预结算错误信息2】：Brellin\r\n", "【门诊预结算错误信息3】：16\r\n"});
  }
}

// The item query, the self-pay flag and the stored verdict; the clock twice for the item and once for each of
// its three trace lines.
TEST(FeeItems, OrdinaryRowCostsEightStatementsAndNoMessage) {
  BillScene few;
  BillScene many(R"(
    WITH RECURSIVE n (i) AS (VALUES (2) UNION ALL SELECT i + 1 FROM n WHERE i < 101)
    INSERT INTO 门诊费用记录 (记录性质, 记录状态, NO, 序号, 病人ID, 收费细目ID, 付数, 数次, 实收金额)
    SELECT 1, 0, 'A0000002', i, 1001, 605, 1, 1, 0.07 FROM n)");
  few.kiosk.QuoteBills();
  EXPECT_EQ(many.kiosk.QuoteBills()["zje"], "133.5");

  EXPECT_EQ(many.hospital.commands.size() - few.hospital.commands.size(), 100u * 8);
  EXPECT_EQ(many.hospital.MessagesSent(), few.hospital.MessagesSent());
  EXPECT_EQ(many.Input("2204")["feedetail"].size(), 105u);
  EXPECT_EQ(many.Input("2206")["data"]["medfee_sumamt"], "133.5");
}

}  // namespace
}  // namespace brellin::test
