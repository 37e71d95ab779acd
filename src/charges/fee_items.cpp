/*
 * Turns the fee rows of a pre-settlement into items for the platform and uploads them.
 * UploadFeeRows walks the rows, looks up each item's insurance mapping, and has RowRules work out
 * the flags and prices that depend on settings and database functions. FeeUpload counts the rows,
 * collects the items and sends them at the end. The record set's current row is shared state: the
 * rules read from it, so an item must be built before the upload moves on.
 */
#include "charges/fee_items.h"

#include <optional>
#include <utility>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "foundation/product.h"
#include "gateway/insure_utilities.h"
#include "visit/fee_upload.h"

namespace brellin::charges {
namespace {

// The outer joins return the item even when it has no mapping or is not a drug. Its mapping
// columns are then null, which is left for CheckMapping to judge. A missing 药库包装 counts as 1.
RecordSet LookUpItem(const PreSettlement& run, int32_t item_id) {
  constexpr TextView kQuery =
      u"Select A.类别,Nvl(b.药库包装,1) as 药库包装,b.药库单位,A.ID As 收费细目ID,A.ID As 医院内码,A.名称 As 医院名称, A.编码 As HIS编码, A.规格 As HIS规格,\r\n"
      u"       C.医保编码 As 中心编码,C.医保名称 As 中心名称,C.医保规格,C.医保产地,C.医保剂型编码,\r\n"
      u"       C.医保剂型 As 医保剂型名称,C.批准文号,C.医保规格\r\n"
      u"  From 收费细目 A,药品规格 B,\r\n"
      u"       (select E.项目编码 as 医保编码,E.项目名称 as 医保名称,E.医保规格,E.医保产地,E.医保剂型编码,E.医保剂型,E.收费细目ID,E.批准文号\r\n"
      u"          from 保险支付项目 E \r\n"
      u"         where E.险类=[1] And E.收费细目ID=[2]) C\r\n"
      u" Where A.ID = C.收费细目ID(+) And A.ID = [2] And A.id = B.药品ID(+)";
  RecordSet mapping =
      OpenSQLRecord(run.gateway.his, kQuery, u"提取项目信息", MappingInsuranceType(run), item_id);
  run.gateway.logs.WriteTraceLog(u"【rs医保信息】", kQuery);
  return mapping;
}

// The rules for the current fee row.
class RowRules {
 public:
  // Keeps references to the run, its current row and the mapping, so an instance serves one row
  // and must not be kept after it.
  RowRules(const PreSettlement& run, int32_t item_id, const RecordSet& mapping)
      : run_(run),
        his_(run.gateway.his),
        logs_(run.gateway.logs),
        para_(run.gateway.para),
        row_(run.rsDetail),
        item_id_(item_id),
        mapping_(mapping),
        category_(mapping[u"类别"].TextOrEmpty()) {}

  // Nothing when a herb's cost is required and missing.
  std::optional<FeeItem> BuildItem() const {
    FeeItem item = NewFeeItem(run_, mapping_);
    item.dise_codg = run_.gateway.context.gstrDiseCodg;
    item.rxno = Nvl(row_[u"NO"]);
    item.hosp_appr_flag = SelfPayFlag();
    item.exp_content.dosform_name = DosageForm(his_, item_id_, mapping_);

    logs_.WriteTraceLog(u"【rs医保信息类别】", category_);
    // Empty text is a valid price here and means that none is reported, while nullopt stops the
    // upload. PurchasePrice returns plain text, so only a herb can end the run at this point.
    std::optional<Text> price = category_ == kHerbalDrug ? HerbalCost() : PurchasePrice(item.pric);
    if (!price) return std::nullopt;
    item.exp_content.act_purc_pric = std::move(*price);

    logs_.WriteTraceLog(u"【收费类别】", row_[u"收费类别"].TextOrEmpty());
    // With the setting on, an item can count as material although its category says otherwise.
    // With it off, the lookup is skipped.
    const bool called_material = para_.gbln材料不通过材料模块管理 && IsMaterialItem(his_, item_id_);
    if (category_ == kMaterial || called_material) {
      item.exp_content.med_chrgitm_type = MaterialCategory(his_, item_id_);
    }
    return item;
  }

 private:
  // A database function decides from the patient, bill, row and item. Without an answer the flag
  // is "1".
  Text SelfPayFlag() const {
    const RecordSet flag =
        OpenSQLRecord(his_, u"select Qv_fun_YN_自费编码标志([1], [2], [3], [4], [5]) as 审批标志 from dual",
                      u"获取审批标志", run_.lngPatiID, row_[u"NO"].TextOrEmpty(), ColumnNumber(row_, u"序号"),
                      item_id_, UnapprovedMode(para_));
    return RecordIsEmpty(flag) ? u"1" : flag[u"审批标志"].ToText();
  }

  // The setting is "1" for no cost, "2" for the cost where there is one, and anything else for a cost always.
  std::optional<Text> HerbalCost() const {
    // A cost of 1.5 is reported as "1.500000". A cost of 0 gives empty text under "2", and under
    // other settings a message and nullopt. Under "1" the database is not asked.
    const Text& setting = para_.gstr草药上传成本价控制;
    if (setting == u"1") return Text();

    constexpr TextView kQuery = u"select qvmx_fun_获取草药成本价([1], 1, [2], [3]) as 成本金额 from dual";
    const RecordSet answer = AskAboutFeeRecord(kQuery, u"获取草药成本价", FeeRecordId());
    logs_.WriteTraceLog(u"【获取草药成本价】", kQuery);
    const double cost = ColumnNumber(answer, u"成本金额");
    if (cost != 0) return FormatFixed(cost, 6);
    if (setting == u"2") return Text();

    his_.ports.dialogs.Show(
        Concat(u"获取不到中草药【", Nvl(mapping_[u"医院名称"]), u"】成本价,不能上传,请检查！"),
        Dialogs::kPlain, kProductName);
    return std::nullopt;
  }

  // Empty while the setting is off. Otherwise a procurement price above 0 wins, so 12.5 gives
  // "12.500000". Failing that, a western or patent drug reports the row's own unit price to six
  // decimals, and anything else the item's price as already written.
  Text PurchasePrice(const Text& unit_price) const {
    if (!para_.gbln上传集采价格) return {};
    const double procured = para_.gbln上传集采价格自定义函数获取 ? CollectedProcurementPrice() : 0;
    if (procured > 0) return FormatFixed(procured, 6);
    const bool drug = category_ == kWesternDrug || category_ == kPatentDrug;
    return drug ? FormatFixed(LeadingNumber(row_[u"单价"].ToText()), 6) : unit_price;
  }

  double CollectedProcurementPrice() const {
    constexpr TextView kQuery =
        u"select qvmx_fun_是否集采项目_价格([1], 1, [2], [3]) as 是否集采项目 from dual";
    // Fetched before the trace line below, so the log shows the two queries in the order they are
    // needed.
    const Text fee_record = FeeRecordId();
    logs_.WriteTraceLog(u"【上传采集价格】", kQuery);
    // The function answers with several values separated by "|", of which one piece is read as the
    // price.
    return LeadingNumber(
        Piece(AskAboutFeeRecord(kQuery, u"是否集采项目", fee_record)[u"是否集采项目"].ToText(), u'|', 1));
  }

  // Takes the highest id where several records share bill, row and patient. The aggregate returns
  // a row in any case, with 0 when nothing matches.
  Text FeeRecordId() const {
    constexpr TextView kQuery =
        u"select nvl(max(id), 0) as 费用id from 门诊费用记录 where NO = [1] and 序号 = [2] and 病人id = [3]";
    const RecordSet record = OpenSQLRecord(his_, kQuery, u"获取费用id", row_[u"NO"].TextOrEmpty(),
                                           ColumnNumber(row_, u"序号"), run_.lngPatiID);
    logs_.WriteTraceLog(u"【获取费用id】", kQuery);
    return record[u"费用id"].ToText();
  }

  // Binds the item as [1], the performing department as [2] and the fee record as [3]. Both cost
  // functions rely on this order.
  RecordSet AskAboutFeeRecord(TextView sql, TextView caption, TextView fee_record) const {
    return OpenSQLRecord(his_, sql, caption, IntegerText(item_id_), row_[u"执行部门id"].TextOrEmpty(),
                         fee_record);
  }

  const PreSettlement& run_;
  His& his_;
  Logs& logs_;
  const InsurePara& para_;
  const RecordSet& row_;
  int32_t item_id_;
  const RecordSet& mapping_;
  Text category_;
};

}  // namespace

// The calls to FeeUpload must come in this order: Start, then Count and possibly Append for each
// row, then Send.
bool UploadFeeRows(PreSettlement& run) {
  FeeUpload upload(run);
  const bool started = upload.Start();
  run.gateway.logs.WriteTraceLog(u"【门诊费用明细信息上传头】", started ? u"成功" : u"失败");
  if (!started) return GiveUp(run);

  // Lives outside the loop because Send takes the mapping of the last row.
  RecordSet mapping;
  for (; !run.rsDetail.AtEnd(); upload.MoveToNextRow()) {
    // Counts a row before it can be skipped, so free rows are counted although they are not
    // uploaded.
    const Currency amount = upload.Count(run.rsDetail[u"实收金额"].ToDouble());
    const int32_t item_id = run.rsDetail[u"收费细目ID"].ToLong();
    // Looked up before the test for a zero amount, so that Send gets the last row's mapping even
    // when that row is free.
    mapping = LookUpItem(run, item_id);
    if (amount == Currency()) continue;

    if (!CheckMapping(run.gateway.his, mapping)) return false;
    const std::optional<FeeItem> item = RowRules(run, item_id, mapping).BuildItem();
    if (!item) return false;
    upload.Append(*item);
  }
  return upload.Send(mapping);
}

}  // namespace brellin::charges
