// How the insurance routines speak to the person at the screen.
#pragma once

#include <cstdint>

#include "foundation/error.h"
#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

// With kRestart the open transaction is rolled back before the box, so that no lock waits for a person, and a
// new one is begun after it, so that whoever opened the first can still end it.
enum class OpenTransaction { kKeep, kRestart };

// Shows the box, hands its text to the debug output and returns the button chosen. A failure of the
// transaction is shown in a box of its own and ends the call.
int32_t ShowInsureMsg(Gateway& gateway, TextView text, int32_t style, TextView title,
                      OpenTransaction transaction = OpenTransaction::kKeep);

// The common form of an error that a routine has caught.
struct ErrorReport {
  ErrorReport(const Gateway& gateway, TextView routine, const Error& error);

  bool is_own;     // One of the library's own errors, which are numbered from 9001.
  int32_t number;  // Less 9000 for one of those.
  Text text;
  Text title;
};

void ReportError(Gateway& gateway, TextView routine, const Error& error,
                 OpenTransaction transaction = OpenTransaction::kKeep);

}  // namespace brellin
