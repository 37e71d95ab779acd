#pragma once

#include <ole2.h>

#include <new>

#include "foundation/text.h"
#include "windows/base/owned.h"

namespace brellin::win {

using Bstr = Owned<BSTR, SysFreeString>;

inline Bstr MakeBstr(TextView text) {
  Bstr copy(SysAllocStringLen(reinterpret_cast<const wchar_t*>(text.data()), text.size()));
  if (!copy) throw std::bad_alloc();
  return copy;
}

// A null BSTR is the empty text.
inline TextView View(BSTR text) {
  return text ? TextView(reinterpret_cast<const char16_t*>(text), SysStringLen(text)) : u"";
}

}  // namespace brellin::win
