#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/hospital.h"

namespace brellin::test {

// Each text begins a line of the trace, after the time stamp.
inline void ExpectTracedInOrder(const Terminal& terminal, const Texts& lines) {
  const std::string trace = terminal.Trace();
  size_t at = 0;
  for (const std::string& line : lines) {
    at = trace.find("]" + line, at);
    ASSERT_NE(at, std::string::npos) << line << " is missing or too early in\n" << trace;
    at += 1 + line.size();
  }
}

}  // namespace brellin::test
