#include <nlohmann/json.hpp>

#include "foundation/json_reader.h"
#include "foundation/token_mask.h"
#include "fuzzing.h"

// Everything that a platform answer passes through before it is understood.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brellin;
  const Text text = test::FuzzedText(data, size);
  const bool cut_short = JsonEndsInsideRoot(text);
  JsonToString(JsonParse(text));
  JsonToString(JsonParseWhole(text));
  TokenMask().Apply(text);

  // The reference ends its reading at a NUL.
  const bool well_formed = TruncAtNul(text) == text && nlohmann::json::accept(data, data + size);
  test::Expect(!well_formed || !cut_short, "well-formed JSON does not count as cut short");
  return 0;
}
