// The HIS's columns and the platform's limits count bytes of the ANSI code page, not characters.
#pragma once

#include <cstdint>

#include "foundation/his.h"
#include "foundation/text.h"
#include "foundation/value.h"

namespace brellin {

size_t AnsiLength(const His& his, TextView text);

// The characters that lie wholly within the first `count` bytes, without NULs. A null is the empty text. A
// negative count is reported in a message box and gives the empty text.
Text LeftAnsiBytes(const His& his, const Value& value, int32_t count);

// `count` bytes from byte `start` (from 1). A NUL, and a character that the range cuts, becomes a blank. A
// start below 1 or a negative count gives the empty text.
Text MidAnsiBytes(const His& his, TextView text, int32_t start, int32_t count);

}  // namespace brellin
