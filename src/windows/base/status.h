// Between Windows' status codes and Error.
#pragma once

#include <windows.h>

#include <cstdint>

#include "foundation/error.h"

namespace brellin::win {

// An automation error number n travels as the HRESULT 0x800A0000 + n; any other HRESULT is its own number.
HRESULT ToHresult(int32_t error_number);
int32_t ToErrorNumber(HRESULT status);

// Described by the system's message, followed by `subject`: the file, class or member that was asked for.
Error SystemError(HRESULT status, TextView subject = {});

// The SystemError of the call that has just set the thread's last-error code.
Error LastError(TextView subject = {});

inline void Check(HRESULT status, TextView subject = {}) {
  if (FAILED(status)) throw SystemError(status, subject);
}

}  // namespace brellin::win
