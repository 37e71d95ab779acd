#pragma once

#include "foundation/text.h"

namespace brellin {

inline constexpr TextView kProductName = u"Brellin";

// Major, minor and revision; the build takes them from the CMake project.
inline constexpr TextView kProductVersion = u"" BRELLIN_VERSION;

}  // namespace brellin
