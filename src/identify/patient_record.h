// Makes an insured person a patient of the HIS.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

// The day on which the patient's age is counted. With any other value no age is written.
enum class AgeMode : uint8_t { kToday = 0, kAtAdmission = 1, kAlsoToday = 3 };

struct PatientOrReason {
  int32_t id = 0;  // 0 after a failure.
  Text mstrErrDesc{};
};

// Finds the patient by identity number and name and rewrites the master data, or creates a new one; then
// writes the insurance account and its yearly row. All of it happens in one transaction, or not at all.
//
// `info` holds up to 27 fields, counted from 1: 1 card number, 2 person number, 4 name, 5 sex, 6 date of
// birth, 7 identity number, 8 employer; the others only pass through to the account. Without fields nothing
// is written. A `patient` other than 0 is updated in place of the one found.
PatientOrReason BuildPatiInfo(Gateway& gateway, AgeMode mode, const std::vector<Text>& info, int32_t patient,
                              int16_t intInsure);

// The same with the fields separated by ";", for fields that cannot hold one.
PatientOrReason BuildPatiInfo(Gateway& gateway, AgeMode mode, TextView info, int32_t patient,
                              int16_t intInsure);

}  // namespace brellin
