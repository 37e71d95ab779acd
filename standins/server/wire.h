// Database commands and results as JSON. A value is null, a text, {"number": "12.5"} or
// {"date": "2025-03-24 10:00:00"}.
#pragma once

#include <nlohmann/json.hpp>

#include "foundation/ports.h"

namespace brellin::standin {

using Json = nlohmann::ordered_json;

// An answer that was cut short may end inside a character, which then becomes U+FFFD.
std::string ToLine(const Json& json);

Text TextOf(const Json& text);

// Reads {"text": ..., "parameters": [{"name": ..., "type": ..., "size": ..., "value": ...}]}.
Command CommandOf(const Json& message);

Json ToWire(const Value& value);

// {"columns": [names], "rows": [[values]]}
Json ToWire(RecordSet rows);

// {"sql": ..., "binds": [...]}, for people to read: its numbers are JSON's, and its dates plain texts.
Json ToJournal(const Command& command);

}  // namespace brellin::standin
