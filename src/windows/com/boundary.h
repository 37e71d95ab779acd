// Where a call from the host enters the library, and where exceptions end.
#pragma once

#include <ole2.h>

#include "windows/base/status.h"

namespace brellin::win {

// Makes the exception in flight the thread's COM error, and returns its HRESULT.
HRESULT ReportCurrentError(const IID& interface_id) noexcept;

// Moves the thread's COM error into what a late-bound caller reads.
void FillExceptionInfo(HRESULT status, EXCEPINFO& exception) noexcept;

template <typename Body>
HRESULT Guard(const IID& interface_id, Body body) noexcept {
  try {
    body();
    return S_OK;
  } catch (...) {
    return ReportCurrentError(interface_id);
  }
}

// What a pointer from the host points to. A null raises.
template <typename T>
T& Required(T* pointer) {
  if (!pointer) throw SystemError(E_POINTER);
  return *pointer;
}

}  // namespace brellin::win
