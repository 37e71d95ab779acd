#pragma once

#include <string>
#include <string_view>

#include "foundation/text.h"

namespace brellin::standin {

// What does not encode a character becomes U+FFFD.
std::string ToUtf8(TextView text);
Text FromUtf8(std::string_view bytes);

}  // namespace brellin::standin
