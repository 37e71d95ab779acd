#pragma once

#include <windows.h>

#include "foundation/ports.h"
#include "windows/base/owned.h"

namespace brellin::win {

// Loads CHSInterfaceYn.dll at the first call: from the host's folder, else by the system's search. A missing
// library or export raises, and the next call tries again.
class PlatformDll final : public PlatformLibrary {
 public:
  Reply Init(const Credentials& credentials) override;
  Reply BusinessHandle(const Credentials& credentials, TextView request) override;

 private:
  template <typename... Buffers>
  int32_t Call(const char* function, const Credentials& credentials, Buffers... buffers);

  Owned<HMODULE, FreeLibrary> module_;
};

}  // namespace brellin::win
