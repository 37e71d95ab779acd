#pragma once

namespace brellin::standin {

// The scripts of sql/, which the build embeds: tables, routines and the sample hospital.
extern const char* const kHospitalScript;

}  // namespace brellin::standin
