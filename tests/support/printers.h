// Makes GoogleTest's failure messages legible. The build includes it in every test file, since all of them
// must print a type in the same way.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "foundation/text.h"

namespace brellin {

class DateTime;
class Value;

void PrintTo(const DateTime& moment, std::ostream* out);
void PrintTo(const Value& value, std::ostream* out);

namespace test {

struct Answer;
struct Box;

std::ostream& operator<<(std::ostream& out, const Answer& answer);
std::ostream& operator<<(std::ostream& out, const Box& box);

struct TextPrinter {
  static void Print(TextView text, std::ostream* out);
};

}  // namespace test
}  // namespace brellin

// GoogleTest's own PrintTo for these types writes Chinese as escapes, and cannot be overloaded.
template <>
class testing::internal::UniversalPrinter<brellin::Text> : public brellin::test::TextPrinter {};
template <>
class testing::internal::UniversalPrinter<brellin::TextView> : public brellin::test::TextPrinter {};
