// The steps of a pre-settlement that registrations and bills take alike. Each of the two cores strings them
// together with its own rules in between. A step that returns false has already told the person at the
// screen.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/date_time.h"
#include "foundation/json.h"
#include "foundation/record_set.h"
#include "foundation/text.h"
#include "gateway/code_lookups.h"
#include "gateway/gateway.h"

namespace brellin {

// A caller puts this into `str结算方式` to say that the fee rows are a registration's.
inline constexpr TextView kRegistrationMarker = u"挂号";

// One run of a core over the fee rows of a visit record that StartVisitRecord has made.
struct PreSettlement {
  Gateway& gateway;
  VisitSteps& steps;
  RecordSet& rsDetail;
  int16_t intInsure;
  bool blnRegistration;

  int32_t lngPatiID = 0;
  size_t lngHerbRows = 0;

  // The first fee row decides these for the whole visit.
  DateTime begin_time{};
  Doctor doctor{};
  Department department{};
  Department executing_department{};
};

// Takes the patient from the current fee row.
void EnterPreSettlement(PreSettlement& run);

// Counts the herbal rows and stops on the first row, which gives the begin time.
void ScanFeeRows(PreSettlement& run);

bool LookUpDoctorAndDepartments(PreSettlement& run, TextView doctor_name);

// Clears the last visit's results, and gives the visit record its outpatient number and patient text.
void DescribeVisit(PreSettlement& run);

// 2201. From here on the platform has a visit to take back.
bool RegisterVisit(PreSettlement& run);

// 2203; skipped for a registration without a diagnosis. Rolls back when it fails.
bool SendVisitInfo(PreSettlement& run);

// 2206. Returns the answer's setlinfo, or rolls back.
std::optional<Json> SendPreSettlement(PreSettlement& run);

// When the platform's total is not the hospital's, asks whether to go on, and rolls back unless the answer is
// yes.
bool ConfirmTotal(PreSettlement& run, const Json& setlinfo);

// Files the identities of the last person query under this visit, if they are this person's.
void StoreIdentities(PreSettlement& run);

// Keeps the fund split, and with that the visit is ready to be settled.
void FinishPreSettlement(PreSettlement& run, const Json& setlinfo);

// CancelInsureVisit for this run.
void RollBack(PreSettlement& run);

// Rolls back, forgets the visit even if the platform could not be told, and returns false.
bool GiveUp(PreSettlement& run);

}  // namespace brellin
