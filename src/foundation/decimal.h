// Exact numbers: decimals of any length, and currency amounts with four places.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

#include "foundation/text.h"

namespace brellin {

enum class Rounding { kHalfAwayFromZero, kHalfToEven };

class Decimal {
 public:
  Decimal() = default;
  explicit Decimal(int64_t whole);

  // Reads a sign, digits with an optional point, and an optional exponent, and nothing else. An exponent
  // that would add more than a few dozen zeros makes the text no number.
  static std::optional<Decimal> Parse(TextView text);

  // The double's value to 15 significant digits. Raises "overflow" for an infinity or a NaN.
  static Decimal FromDouble(double value);

  // Shortest plain form: no exponent, no trailing zeros, a digit before the point.
  const Text& ToText() const { return text_; }

  // Plain form with exactly `places` decimals. Zero never has a sign.
  Text ToFixed(size_t places, Rounding rounding) const;

  // Raises "overflow" when the number is too large.
  double ToDouble() const;

  bool operator==(const Decimal&) const = default;

 private:
  // The number 0.`digits` times ten to the power `point`.
  Decimal(bool negative, TextView digits, ptrdiff_t point);

  Text text_ = u"0";
};

// The automation currency type: a count of ten-thousandths.
struct Currency {
  // Rounds to four places, halves to even. Raises "overflow" when the amount does not fit.
  static Currency FromDouble(double amount);

  Decimal ToDecimal() const;
  double ToDouble() const;

  // Both raise "overflow".
  Currency operator+(Currency other) const;
  Currency operator-(Currency other) const;

  std::strong_ordering operator<=>(const Currency&) const = default;

  int64_t units = 0;
};

}  // namespace brellin
