// The scripts of sql/, which the build embeds.
#pragma once

namespace brellin::standin {

// Tables, functions and procedures.
extern const char* const kSchemaScript;

extern const char* const kSampleScript;

}  // namespace brellin::standin
