#pragma once

#include "windows/base/object.h"

namespace brellin::win {

// Straight from the DLL's resources, registered or not.
ComPtr<ITypeLib> LoadEmbeddedTypeLibrary();

// Enters the classes, their interfaces and the type library for all users of the machine.
void RegisterServer();

// Removes every key again. What is not registered is no failure.
void UnregisterServer();

}  // namespace brellin::win
