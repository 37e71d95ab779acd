/*
 * Uploads a visit's fee rows to the platform as message 2204 and stores the answer for each detail
 * in the HIS. Start opens the message, Count and Append take in the rows while MoveToNextRow
 * advances the run's record set, and Send closes the upload. NewFeeItem builds an item from the
 * current row and its mapping. Two running sums, the hospital's total and the total of the amounts
 * sent, are kept side by side so that Send can even out the rounding between them.
 */
#include "visit/fee_upload.h"

#include <array>
#include <cmath>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "foundation/procedure_call.h"
#include "gateway/insure_utilities.h"
#include "gateway/platform_call.h"
#include "gateway/platform_message.h"
#include "visit/rollback.h"

namespace brellin {
namespace {

// In the order of the HIS procedure's arguments.
constexpr auto kStoredAnswerMembers = std::to_array<TextView>({
    u"feedetl_sn",
    u"det_item_fee_sumamt",
    u"cnt",
    u"pric",
    u"pric_uplmt_amt",
    u"selfpay_prop",
    u"fulamt_ownpay_amt",
    u"overlmt_amt",
    u"preselfpay_amt",
    u"inscp_scp_amt",
    u"chrgitm_lv",
    u"med_chrgitm_type",
    u"bas_medn_flag",
    u"hi_nego_drug_flag",
    u"chld_medc_flag",
    u"list_sp_item_flag",
    u"lmt_used_flag",
    u"drt_reim_flag",
    u"memo",
});

// Falls back on the fee item's id when the row has no NO, and treats a 序号 of 0 as none. The time
// sets a later upload of the same row apart from an earlier one.
Text SerialNumber(His& his, const RecordSet& row) {
  const int32_t 序号 = ToLong(ColumnNumber(row, u"序号"));
  return Join(
      {Nvl(row[u"NO"], row[u"收费细目ID"]), 序号 == 0 ? Text() : IntegerText(序号), GetCompactTime(his)},
      u"_");
}

// "1" in a compound prescription, "2" for a single herb.
TextView HerbalUseWay(const PreSettlement& run) {
  if (run.rsDetail[u"收费类别"].TextOrEmpty() != kHerbalDrug) return u"";
  return run.lngHerbRows > 1 ? u"1" : u"2";
}

// The part shared by fee rows and the rounding item. The fee time is the server's time at the
// upload, not the time of the charge.
FeeItem ItemForMapping(His& his, const RecordSet& mapping) {
  FeeItem item;
  item.fee_ocur_time = GetServerDate(his).ToText();
  item.med_list_codg = Nvl(mapping[u"中心编码"]);
  item.medins_list_codg = Nvl(mapping[u"医院内码"]);
  return item;
}

// Four members carry values: the purchase price, dosage form, hospital item name and charge type.
// The others are sent as empty texts so that the object keeps its full set of members.
Json ExtensionObject(const FeeItem::Extension& extension) {
  return JsonObjectOf({
      {u"act_purc_pric", extension.act_purc_pric},
      {u"spec", u""},
      {u"prodentp_name", u""},
      {u"dosform_name", extension.dosform_name},
      {u"pacmatl_name", u""},
      {u"unt_name", u""},
      {u"dosunt", u""},
      {u"sin_dos", u""},
      {u"orplc", u""},
      {u"used_mtd", u""},
      {u"medins_list_name", extension.medins_list_name},
      {u"feedetl_souc", u""},
      {u"medins_brand", u""},
      {u"reg_num", u""},
      {u"dispensing_granules_flag", u""},
      {u"decoction_pieces_flag", u""},
      {u"med_chrgitm_type", extension.med_chrgitm_type},
  });
}

}  // namespace

// The type under which item mappings are looked up. A branch hospital can use another type's
// mappings: with intInsure 81 and glng对照险类 80 the result is 80, but it stays 81 when the branch
// mode is off or the setting is 0.
int32_t MappingInsuranceType(const PreSettlement& run) {
  const InsurePara& para = run.gateway.para;
  return para.gbln分院模式 && para.glng对照险类 != 0 ? para.glng对照险类 : run.intInsure;
}

// A usable mapping needs both the platform's code and its name. Each refusal shows its own message
// before returning false, so a caller need not show another.
bool CheckMapping(const His& his, const RecordSet& mapping) {
  if (RecordIsEmpty(mapping)) {
    ShowSystemMessage(his, u"未找到对码信息！");
    return false;
  }
  if (!Nvl(mapping[u"中心编码"]).empty() && !Nvl(mapping[u"中心名称"]).empty()) return true;
  ShowSystemMessage(his, Join(
                             {
                                 u"HIS内码：" + mapping[u"医院内码"].TextOrEmpty(),
                                 u"HIS编码：" + mapping[u"HIS编码"].TextOrEmpty(),
                                 u"HIS名称：" + mapping[u"医院名称"].TextOrEmpty(),
                                 u"HIS规格：" + Nvl(mapping[u"HIS规格"]),
                                 u"获取不到对码信息！",
                             },
                             kCrLf));
  return false;
}

double ColumnNumber(const RecordSet& rows, TextView column) { return LeadingNumber(Nvl(rows[column])); }

// Works on the row where run.rsDetail stands, so the caller must not advance it first. The disease
// code and prescription number are not set here.
FeeItem NewFeeItem(const PreSettlement& run, const RecordSet& mapping) {
  Text serial_number = SerialNumber(run.gateway.his, run.rsDetail);
  FeeItem item = ItemForMapping(run.gateway.his, mapping);
  item.feedetl_sn = std::move(serial_number);

  // The platform multiplies the rounded texts, so the amount must come from them too.
  const double quantity = ColumnNumber(run.rsDetail, u"数量");
  // A quantity of 0 divides by 1 instead, which avoids a division by zero; the count is still sent
  // as 0 and so the amount becomes 0.00.
  const double divisor = Decode(quantity, {0, 1, quantity}).ToDouble();
  item.pric = FormatFixed(ColumnNumber(run.rsDetail, u"实收金额") / divisor, 6);
  item.cnt = FormatFixed(quantity, 4);
  // Can differ from the amount charged: 100 for a quantity of 30000 gives a price of 0.003333 and
  // an amount of 99.99. Send makes up for the missing 0.01.
  item.det_item_fee_sumamt = FormatFixed(item.cnt.ToDouble() * ToNumber(item.pric), 2);

  item.tcmdrug_used_way = HerbalUseWay(run);
  item.exp_content.medins_list_name = Nvl(mapping[u"医院名称"]);
  return item;
}

// Asks the HIS only about herbal drugs; other categories return empty without a query. A flag of 1
// marks granules, and any other value leaves the form empty.
Text DosageForm(His& his, int32_t item_id, const RecordSet& mapping) {
  if (mapping[u"类别"].TextOrEmpty() != kHerbalDrug) return {};
  const RecordSet herb =
      OpenSQLRecord(his, u"select YN_FUN_判断中药标志([1]) as 中药标志 from dual ", u"判断中药标志", item_id);
  return Nvl(herb[u"中药标志"]) == u"1" ? u"配方颗粒" : u"";
}

Text MaterialCategory(His& his, int32_t item_id) {
  return Nvl(OpenSQLRecord(his, u"select qvmx_fun_材料收费项目类别([1]) as 材料收费项目类别 from dual",
                           u"判断是否限制项目", IntegerText(item_id))[u"材料收费项目类别"]);
}

// Cancels earlier details first, so that this upload replaces them instead of adding to them. The
// rows are rewound because they may have been walked already, and the feedetail array has to exist
// before the first item is appended. Returns false if the message cannot be set up.
bool FeeUpload::Start() {
  CancelFeeDetails(run_.gateway, run_.steps);
  run_.rsDetail.MoveFirst();
  if (!InitPatientMessage(run_.gateway, u"2204")) return false;
  JsonAddArray(u"input", u"feedetail", run_.gateway.call.gobjJsonHead);
  return true;
}

// Rounds each row to cents before adding, so the total is the sum of the rounded rows: two rows of
// 0.125 count as 0.13 each and make 0.26, not 0.25. The visit's total is kept current after each
// row, and the rounded amount is returned.
Currency FeeUpload::Count(double 实收金额) {
  const Currency cents = Currency::FromDouble(RoundHalfAwayFromZero(实收金额, 2));
  hospital_total_ = hospital_total_ + cents;
  run_.gateway.gtypFundSplit.医疗费总额 = hospital_total_.ToDouble();
  return cents;
}

// Adds up the amount as text, exactly as the platform will read it, and not the hospital's amount,
// which goes through Count.
void FeeUpload::Append(const FeeItem& item) {
  uploaded_sum_ = uploaded_sum_ + Currency::FromDouble(ToNumber(item.det_item_fee_sumamt));
  // The entry is already in the message when its extension is added, so this depends on Json
  // values sharing their node rather than copying it.
  AppendWithoutExtension(item).Add(u"exp_content", ExtensionObject(item.exp_content));
}

// Lets waiting window messages through between rows, so that a long list does not freeze the
// program.
void FeeUpload::MoveToNextRow() {
  run_.gateway.ports.dialogs.PumpMessages();
  run_.rsDetail.MoveNext();
}

// Call it after the last row has been counted and appended. It needs that row's mapping because a
// rounding item must carry a mapped code as well.
bool FeeUpload::Send(const RecordSet& last_mapping) {
  // An exact comparison is enough, since both sums are Currency values built from amounts rounded
  // to cents.
  if (hospital_total_ != uploaded_sum_) AppendWithoutExtension(RoundingItem(last_mapping));
  if (!CallInsurePlatform(run_.gateway, u"2204")) return GiveUp(run_);
  // Set before the answer is stored, so that an error while storing still finds the run marked as
  // uploaded.
  run_.steps.gblnFeeUploaded = true;
  StoreAnswer();
  return true;
}

FeeItem FeeUpload::RoundingItem(const RecordSet& mapping) const {
  const double difference = (hospital_total_ - uploaded_sum_).ToDouble();
  FeeItem item = ItemForMapping(run_.gateway.his, mapping);
  item.feedetl_sn = u"999999999";
  item.dise_codg = run_.gateway.context.gstrDiagCode;
  item.rxno = run_.gateway.gtypVisitRecord.ipt_otp_no;
  item.det_item_fee_sumamt = FormatFixed(difference, 2);
  item.cnt = difference > 0 ? 1 : -1;
  item.pric = FormatFixed(std::abs(difference), 6);
  item.hosp_appr_flag = u"1";
  return item;
}

// Puts the item into the open message and returns the entry, so that Append can still extend it;
// the rounding item goes without an extension. Departments and doctors come from the run and are
// the same for each detail unless the caller changes them between rows.
Json FeeUpload::AppendWithoutExtension(const FeeItem& item) {
  const 就诊登记记录& visit = run_.gateway.gtypVisitRecord;
  Json entry = JsonObjectOf({
      {u"feedetl_sn", item.feedetl_sn},
      {u"mdtrt_id", visit.mdtrt_id},
      {u"psn_no", run_.gateway.context.psn_no()},
      {u"chrg_bchno", visit.ipt_otp_no},
      {u"dise_codg", item.dise_codg},
      {u"rxno", item.rxno},
      {u"rx_circ_flag", u"0"},
      {u"fee_ocur_time", item.fee_ocur_time},
      {u"med_list_codg", item.med_list_codg},
      {u"medins_list_codg", item.medins_list_codg},
      {u"det_item_fee_sumamt", item.det_item_fee_sumamt},
  });
  // Added apart from the texts because its type varies: a fee row holds a formatted quantity, the
  // rounding item an integer.
  entry.Add(u"cnt", Json(item.cnt));
  AddTexts(entry, {
                      {u"pric", item.pric},
                      {u"sin_dos_dscr", u""},
                      {u"used_frqu_dscr", u""},
                      {u"prd_days", u""},
                      {u"medc_way_dscr", u""},
                      {u"bilg_dept_codg", run_.department.code},
                      {u"bilg_dept_name", run_.department.name},
                      {u"bilg_dr_codg", run_.doctor.code},
                      {u"bilg_dr_name", run_.doctor.name},
                      {u"acord_dept_codg", run_.executing_department.code},
                      {u"acord_dept_name", run_.executing_department.name},
                      {u"orders_dr_code", u""},
                      {u"orders_dr_name", u""},
                      {u"hosp_appr_flag", item.hosp_appr_flag},
                      {u"tcmdrug_used_way", item.tcmdrug_used_way},
                      {u"etip_flag", u"0"},
                      {u"etip_hosp_code", u""},
                      {u"dscg_tkdrug_flag", u""},
                      {u"matn_fee_flag", u"0"},
                  });
  JsonAddItem(u"feedetail", entry, MessageInput(run_.gateway));
  return entry;
}

// Makes one procedure call per result, with four leading arguments and then the members in the
// order of kStoredAnswerMembers; reordering that list would put values into the wrong parameters.
// An error stops the loop and passes to the caller, with the earlier results already written in
// the open transaction.
void FeeUpload::StoreAnswer() {
  const Json results = AnswerOutput(run_.gateway).ArrayAt(u"result");
  for (const Json& result : results.Items()) {
    ProcedureCall call(u"Qv_YN_平台报销明细_Modify", run_.intInsure, run_.lngPatiID, 0,
                       run_.gateway.gtypVisitRecord.mdtrt_id);
    for (const TextView member : kStoredAnswerMembers) call.Add(result.TextAt(member));
    ExecuteProcedure(run_.gateway.his, call, u"明细报销信息");
  }
}

}  // namespace brellin
