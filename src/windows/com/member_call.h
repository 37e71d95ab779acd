// What the members of both classes do with their results and by-reference texts.
#pragma once

#include <ole2.h>

#include "foundation/decimal.h"
#include "windows/base/bstr.h"
#include "windows/com/boundary.h"

namespace brellin::win {

inline VARIANT_BOOL ToAutomation(bool truth) { return truth ? VARIANT_TRUE : VARIANT_FALSE; }
inline SHORT ToAutomation(int16_t number) { return number; }
inline CY ToAutomation(Currency amount) { return {.int64 = amount.units}; }
inline BSTR ToAutomation(TextView text) { return MakeBstr(text).release(); }
BSTR ToAutomation(const char16_t*) = delete;  // Would become a boolean.

// Runs a member that has a result. Without a place for the result it does not run at all.
template <typename Result, typename Body>
HRESULT GuardResult(const IID& interface_id, Result* result, Body body) noexcept {
  return Guard(interface_id, [&] {
    Required(result) = {};
    *result = ToAutomation(body());
  });
}

// Replaces the text in a variable of the host.
inline void Assign(BSTR& variable, TextView text) {
  Bstr copy = MakeBstr(text);
  SysFreeString(variable);
  variable = copy.release();
}

}  // namespace brellin::win
