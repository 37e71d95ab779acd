#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "foundation/error.h"

// Expects the statement to raise an Error with the number, which is a Fault or an integer.
#define EXPECT_RAISES(statement, expected_number)                        \
  EXPECT_EQ(::brellin::test::ErrorOf([&] { (void)(statement); }).number, \
            static_cast<int32_t>(expected_number))

namespace brellin::test {

// What the action raises. Its number is 0 when the action succeeds.
inline Error ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error;
  }
  return Error(0, u"(nothing was raised)");
}

}  // namespace brellin::test
