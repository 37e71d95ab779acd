// The ANSI code page of a Chinese Windows. What does not convert becomes "?".
#pragma once

#include <string>
#include <string_view>

#include "foundation/text.h"

namespace brellin::test {

std::string ToGbk(TextView text);
Text FromGbk(std::string_view bytes);

}  // namespace brellin::test
