// What the DLL keeps between calls.
#pragma once

#include "library/library.h"

namespace brellin::win {

// The calling thread's library on the Windows adapters, made at its first use and kept until the process
// ends.
Library& ThisThreadsLibrary();

// The DLL stays loaded while it has a lock.
void LockModule();
void UnlockModule();
bool IsModuleLocked();

struct ModuleLock {
  ModuleLock() { LockModule(); }
  ModuleLock(const ModuleLock&) = delete;
  ModuleLock& operator=(const ModuleLock&) = delete;
  ~ModuleLock() { UnlockModule(); }
};

}  // namespace brellin::win
