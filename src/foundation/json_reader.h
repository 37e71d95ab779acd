// A lenient reader: it skips comments and parentheses, and takes apostrophes for quotes, keys without quotes
// and members without commas. It takes time linear in the text and raises nothing.
#pragma once

#include "foundation/json.h"
#include "foundation/text.h"

namespace brellin {

// The root object or array; a Json that holds nothing when the text opens with neither. A value that cannot
// be read, a repeated key or a 129th level of nesting ends the reading, and leaves the tree read so far.
// What follows the root is not read.
Json JsonParse(TextView text);

// As JsonParse, but nothing unless the text is whole: the reading meets none of those faults, closes every
// object and array at its own bracket, puts no comma or bracket that stands outside quotes into a key, and
// finds after the root only what it skips between tokens (blanks, parentheses, comments).
Json JsonParseWhole(TextView text);

// True when the text opens an object or array and ends before closing it.
bool JsonEndsInsideRoot(TextView text);

}  // namespace brellin
