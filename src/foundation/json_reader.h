// A lenient reader: it skips comments and parentheses, and takes apostrophes for quotes, keys without quotes
// and members without commas. It takes time linear in the text and raises nothing.
#pragma once

#include "foundation/json.h"
#include "foundation/text.h"

namespace brellin {

// The root object or array; a Json that holds nothing when the text opens with neither. A value that cannot
// be read, a repeated key or a 129th level of nesting ends the reading, and leaves the tree read so far.
Json JsonParse(TextView text);

// As JsonParse, but nothing unless the reading reaches the end of the root without one of those faults.
Json JsonParseWhole(TextView text);

// True when the text opens an object or array and ends before closing it.
bool JsonEndsInsideRoot(TextView text);

}  // namespace brellin
