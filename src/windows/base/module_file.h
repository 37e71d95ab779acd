// Full paths of loaded modules; empty when the system does not tell.
#pragma once

#include "foundation/text.h"

namespace brellin::win {

Text ThisModuleFile();
Text HostModuleFile();

}  // namespace brellin::win
