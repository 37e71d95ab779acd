// 2204: all fee rows of a visit in one message, and the platform's verdict on each back into the HIS.
#pragma once

#include <cstdint>

#include "foundation/decimal.h"
#include "foundation/record_set.h"
#include "foundation/text.h"
#include "foundation/value.h"
#include "visit/pre_settlement.h"

namespace brellin {

// The HIS's categories of charge items.
inline constexpr TextView kMaterial = u"4";
inline constexpr TextView kWesternDrug = u"5";
inline constexpr TextView kPatentDrug = u"6";
inline constexpr TextView kHerbalDrug = u"7";

// The members in which one feedetail item differs from another.
struct FeeItem {
  struct Extension {
    Text act_purc_pric;
    Text dosform_name;
    Text medins_list_name;
    Text med_chrgitm_type;
  };

  Text feedetl_sn;
  Text dise_codg;
  Text rxno;
  Text fee_ocur_time;
  Text med_list_codg;
  Text medins_list_codg;
  Text det_item_fee_sumamt;
  Value cnt;  // A text, but a number in the rounding item.
  Text pric;
  Text hosp_appr_flag;
  Text tcmdrug_used_way;
  Extension exp_content;  // The rounding item has none.
};

// The insurance type whose item mapping is used: a branch hospital may use another's.
int32_t MappingInsuranceType(const PreSettlement& run);

// The approval flag of a restricted item that nobody has approved: 2 makes the patient pay for it.
inline int32_t UnapprovedMode(const InsurePara& para) {
  return para.gbln门诊限制项目不审批按自费处理 ? 2 : 1;
}

// Shows why, and returns false, unless `mapping` has the platform's code and name for its charge item.
bool CheckMapping(const His& his, const RecordSet& mapping);

// The number that a column's text begins with; 0 for a null.
double ColumnNumber(const RecordSet& rows, TextView column);

// The item of the current fee row, as far as registrations and bills agree on it.
FeeItem NewFeeItem(const PreSettlement& run, const RecordSet& mapping);

// "配方颗粒" for a herbal item that is dispensing granules, otherwise empty.
Text DosageForm(His& his, int32_t item_id, const RecordSet& mapping);

Text MaterialCategory(His& his, int32_t item_id);

// Start, then for each fee row Count and perhaps Append, then Send.
class FeeUpload {
 public:
  explicit FeeUpload(PreSettlement& run) : run_(run) {}

  // Cancels an earlier upload, starts the message and moves to the first fee row. False when there is no
  // header.
  bool Start();

  // Adds a fee row's amount, in whole cents, to the hospital's total, and returns what it added.
  Currency Count(double 实收金额);

  void Append(const FeeItem& item);

  // Lets the host breathe between two fee rows.
  void MoveToNextRow();

  // Adds a rounding item under the codes of `last_mapping` when the items do not add up to the hospital's
  // total, sends the message and stores the answer. Rolls back when the platform does not accept it.
  bool Send(const RecordSet& last_mapping);

 private:
  FeeItem RoundingItem(const RecordSet& mapping) const;
  Json AppendWithoutExtension(const FeeItem& item);
  void StoreAnswer();

  PreSettlement& run_;
  Currency hospital_total_;
  Currency uploaded_sum_;
};

}  // namespace brellin
