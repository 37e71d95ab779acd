// IDispatch for a dual interface, driven by its ClassInfo. The system's DispInvoke would not do: it refuses a
// script's variable for a typed by-reference parameter.
#pragma once

#include <ole2.h>

#include <span>

#include "windows/com/type_library.h"

namespace brellin::win {

// The id of a member, followed by those of its named parameters.
HRESULT FindIds(const ClassInfo& info, std::span<LPOLESTR> names, DISPID* ids) noexcept;

struct LateCall {
  DISPID id;
  LCID locale;
  WORD kinds;
  DISPPARAMS* arguments;
  VARIANT* result;
  EXCEPINFO* exception;
  UINT* bad_argument;
};

// Calls the member through the object's vtable. Converts the arguments, supplies those that are left out, and
// writes what the member changed back to the caller's variables.
HRESULT InvokeMember(IDispatch& object, const ClassInfo& info, const LateCall& call) noexcept;

}  // namespace brellin::win
