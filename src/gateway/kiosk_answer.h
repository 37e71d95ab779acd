// The XML that the kiosk receives: lines joined by CR LF, no declaration, every value escaped.
#pragma once

#include <utility>
#include <vector>

#include "foundation/text.h"

namespace brellin {

using AnswerTags = std::vector<std::pair<TextView, Text>>;

// Escapes &, < and >, and drops the characters that XML cannot carry.
Text EscapeXml(TextView text);

// One line for each tag, each with the line break before it.
Text TagLines(const AnswerTags& tags);

// `result` is the inside of the result block, as TagLines writes it.
Text SuccessAnswer(TextView result);
Text FailureAnswer(TextView message);

}  // namespace brellin
