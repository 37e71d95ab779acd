// What the HIS knows of a patient's outpatient bills. A bill is open while its fee rows have 记录状态 0.
#pragma once

#include <optional>

#include "foundation/record_set.h"
#include "foundation/text.h"
#include "gateway/gateway.h"
#include "visit/call_context.h"

namespace brellin::charges {

// Ends the refusals that send a patient to the cashier.
inline constexpr TextView kAskForHelp = u"如有疑问，请咨询导医台或收费室工作人员！";

struct Bills {
  Text patid;
  Text numbers;  // Separated by commas.
};

// Refuses bills with a physical examination or an item that only the work-injury insurance covers.
void RefuseUninsurableBills(Gateway& gateway, const Bills& bills);

// The same bills, each named once. Refuses when one of them is not open.
Bills ConfirmOpenBills(Gateway& gateway, const Bills& listed);

double OpenTotal(His& his, const Bills& bills);

// The open fee rows, as the pre-settlement core wants them.
RecordSet LoadFeeRows(Gateway& gateway, const Bills& bills);

// The main diagnosis of the visit in which the bills were written, as the HIS has it.
std::optional<Diagnosis> FindDiagnosis(Gateway& gateway, const Bills& bills);

// The platform takes no diagnosis without its code or name.
inline Diagnosis CompleteOrDefault(const Diagnosis& diagnosis) {
  return diagnosis.code.empty() || diagnosis.name.empty() ? DefaultDiagnosis() : diagnosis;
}

}  // namespace brellin::charges
