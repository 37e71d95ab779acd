/*
 * Converts between numbers and texts, with Decimal in the middle wherever a fraction may occur.
 * The rounding functions write the value with a fixed number of places and read that text back.
 * ParseNumber answers a bad text with an empty result, ToNumber turns that into an error, and
 * LeadingNumber first cuts off whatever follows the number.
 */
#include "foundation/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/decimal.h"
#include "foundation/error.h"

namespace brellin {
namespace {

// The length of the longest start of the text that is a number.
size_t NumberLength(TextView text) {
  TextView rest = text;
  TakeOneOf(rest, u"+-");
  size_t digits = TakeDigits(rest).size();
  if (TakeOneOf(rest, u".")) digits += TakeDigits(rest).size();
  if (digits == 0) return 0;

  const size_t mantissa = text.size() - rest.size();
  // An exponent counts only when digits follow it: for "12e" and "12e+" the length is 2, for
  // "12e+3" it is 5.
  if (!TakeOneOf(rest, u"eE")) return mantissa;
  TakeOneOf(rest, u"+-");
  return TakeDigits(rest).empty() ? mantissa : text.size() - rest.size();
}

template <typename Whole>
Whole ToWhole(double value) {
  // Not nearbyint: the host owns the processor's rounding mode.
  const bool half = std::abs(value - std::trunc(value)) == 0.5;
  // Rounding half the value and doubling it lands on an even number: 2.5 gives 2 * round(1.25) =
  // 2, and 3.5 gives 2 * round(1.75) = 4.
  const double rounded = half ? 2 * std::round(value / 2) : std::round(value);
  // Checked before the cast, which is undefined for a value out of range. A NaN fails both
  // comparisons and so raises too.
  const bool fits =
      rounded >= std::numeric_limits<Whole>::min() && rounded <= std::numeric_limits<Whole>::max();
  if (!fits) throw Error(Fault::kOverflow);
  return static_cast<Whole>(rounded);
}

}  // namespace

Text IntegerText(int64_t value) {
  // Room for a sign and 19 digits, the longest int64_t.
  std::array<char, 20> ascii{};
  return {ascii.data(), std::to_chars(ascii.begin(), ascii.end(), value).ptr};
}

Text PaddedText(uint32_t value, size_t width) {
  Text digits = IntegerText(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), u'0');
  return digits;
}

Text FormatNumText(double value) { return Decimal::FromDouble(value).ToText(); }

Text FormatFixed(double value, size_t places) {
  return Decimal::FromDouble(value).ToFixed(places, Rounding::kHalfAwayFromZero);
}

double RoundHalfEven(double value, size_t places) {
  return ToNumber(Decimal::FromDouble(value).ToFixed(places, Rounding::kHalfToEven));
}

double RoundHalfAwayFromZero(double value, size_t places) { return ToNumber(FormatFixed(value, places)); }

double LeadingNumber(TextView text) {
  // Blanks between digits go too, so "1 2x" reads as 12.
  const Text compact = Without(text, u" \t\n");
  const size_t length = NumberLength(compact);
  if (length == 0) return 0;
  const std::optional<double> number = ParseNumber(TextView(compact).substr(0, length));
  if (!number) throw Error(Fault::kOverflow);
  return *number;
}

std::optional<double> ParseNumber(TextView text) {
  const std::optional<Decimal> number = Decimal::Parse(Trim(text));
  if (!number) return std::nullopt;
  return number->ToDouble();
}

double ToNumber(TextView text) {
  const std::optional<double> number = ParseNumber(text);
  if (!number) throw NotANumber(text);
  return *number;
}

Error NotANumber(TextView text) { return Error(Fault::kTypeMismatch, Concat(u"【", text, u"】不是数字")); }

int32_t ToLong(double value) { return ToWhole<int32_t>(value); }

int16_t ToInteger(double value) { return ToWhole<int16_t>(value); }

}  // namespace brellin
