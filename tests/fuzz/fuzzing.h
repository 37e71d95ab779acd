/*
 * Turns the fuzzer's bytes into text and stops the process with a message when a condition fails,
 * since libFuzzer takes an abort as a finding.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace brellin::test {

inline Text FuzzedText(const uint8_t* data, size_t size) {
  return standin::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
}

inline void Expect(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

}  // namespace brellin::test
