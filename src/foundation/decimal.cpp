/*
 * Keeps each decimal as its shortest plain text, so equal numbers have equal texts. Parse and
 * FromDouble reduce their input to sign, digits and point position and leave normalizing to the
 * private constructor, while ToFixed rounds on the digits themselves. Currency counts in 64-bit
 * units and borrows Decimal's rounding when it starts from a double.
 */
#include "foundation/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "foundation/error.h"

namespace brellin {
namespace {

constexpr int kLargestExponent = 64;
constexpr size_t kCurrencyPlaces = 4;

// Takes a leading sign off the text; true for a minus.
bool TakeSign(TextView& text) {
  const bool negative = text.starts_with(u'-');
  TakeOneOf(text, u"+-");
  return negative;
}

// Reads what follows the "e".
std::optional<int> ParseExponent(TextView text, int limit) {
  const bool negative = TakeSign(text);
  const TextView digits = TakeDigits(text);
  if (digits.empty() || !text.empty()) return std::nullopt;
  int exponent = 0;
  for (const char16_t digit : digits) {
    exponent = exponent * 10 + (digit - u'0');
    // Tested after each digit, so a long exponent stops here before the int can overflow. The
    // limit binds both signs: with 64, e-64 passes and e-65 does not.
    if (exponent > limit) return std::nullopt;
  }
  return negative ? -exponent : exponent;
}

// `dropped` has no trailing zeros.
bool RoundsUp(TextView kept, TextView dropped, Rounding rounding) {
  // Without trailing zeros an exact half can only be "5", and text order settles the rest: "49"
  // and an empty text rank below it, "51" above. `kept` must not be empty, as its last digit
  // decides a tie under half-to-even: 2.5 gives 2, 3.5 gives 4.
  if (dropped == u"5") return rounding == Rounding::kHalfAwayFromZero || (kept.back() - u'0') % 2 == 1;
  return dropped > u"5";
}

void Increment(Text& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (++*digit <= u'9') return;
    *digit = u'0';
  }
  digits.insert(digits.begin(), u'1');
}

template <typename Number>
bool ReadNumber(TextView text, Number& number) {
  const std::string ascii(text.begin(), text.end());
  return std::from_chars(ascii.data(), ascii.data() + ascii.size(), number).ec == std::errc();
}

}  // namespace

Decimal::Decimal(int64_t whole) : text_(FromAscii(std::to_string(whole))) {}

Decimal::Decimal(bool negative, TextView digits, ptrdiff_t point) {
  const size_t first = digits.find_first_not_of(u'0');
  if (first == TextView::npos) return;
  // Zeros cut from the front shift the point, those cut from the back do not: 0012300 with point 3
  // becomes 123 with point 1, written 1.23.
  digits = digits.substr(first, digits.find_last_not_of(u'0') + 1 - first);
  point -= static_cast<ptrdiff_t>(first);

  const auto distance = static_cast<size_t>(std::abs(point));
  text_.assign(negative ? 1 : 0, u'-');
  if (point <= 0) {
    text_.append(u"0.").append(distance, u'0').append(digits);
  } else if (distance >= digits.size()) {
    text_.append(digits).append(distance - digits.size(), u'0');
  } else {
    text_.append(digits.substr(0, distance)).append(1, u'.').append(digits.substr(distance));
  }
}

std::optional<Decimal> Decimal::Parse(TextView text) {
  const bool negative = TakeSign(text);
  Text digits(TakeDigits(text));
  const ptrdiff_t point = std::ssize(digits);
  if (TakeOneOf(text, u".")) digits += TakeDigits(text);
  if (digits.empty()) return std::nullopt;
  if (text.empty()) return Decimal(negative, digits, point);

  if (!TakeOneOf(text, u"eE")) return std::nullopt;
  const std::optional<int> exponent = ParseExponent(text, kLargestExponent);
  if (!exponent) return std::nullopt;
  // For 12.5e-3 the digits are 125 and the point is 2 - 3 = -1, giving 0.0125.
  return Decimal(negative, digits, point + *exponent);
}

Decimal Decimal::FromDouble(double value) {
  if (!std::isfinite(value)) throw Error(Fault::kOverflow);

  // Always of the shape 1.23456789012345e+06.
  constexpr size_t kMantissa = 16;
  std::array<char, 32> ascii{};
  const char* end =
      std::to_chars(ascii.begin(), ascii.end(), std::abs(value), std::chars_format::scientific, 14).ptr;
  const Text text(ascii.cbegin(), end);
  const int exponent = ParseExponent(TextView(text).substr(kMantissa + 1), 999).value_or(0);
  // The double sum 0.1 + 0.2 prints as 3.00000000000000e-01, so the point is -1 + 1 = 0 and the
  // result 0.3.
  return {value < 0, Without(TextView(text).substr(0, kMantissa), u"."), exponent + 1};
}

Text Decimal::ToFixed(size_t places, Rounding rounding) const {
  TextView rest = text_;
  const bool negative = TakeSign(rest);
  Text digits(TakeDigits(rest));
  const TextView fraction = rest.substr(rest.empty() ? 0 : 1);

  const size_t kept = std::min(places, fraction.size());
  digits.append(fraction.substr(0, kept)).append(places - kept, u'0');
  // The sign is already off, so this rounds the magnitude. A carry may add a digit in front, which
  // is why the point is later placed from the end: 99.96 to one place goes from 999 to 1000 and
  // reads 100.0.
  if (RoundsUp(digits, fraction.substr(kept), rounding)) Increment(digits);

  const bool zero = digits.find_first_not_of(u'0') == Text::npos;
  if (places > 0) digits.insert(digits.size() - places, 1, u'.');
  return negative && !zero ? Concat(u"-", digits) : digits;
}

double Decimal::ToDouble() const {
  double number = 0;
  const bool below_one = text_.starts_with(u"0.") || text_.starts_with(u"-0.");
  // A number too close to zero for a double also fails to read; it leaves `number` at 0 and is no
  // overflow.
  if (!ReadNumber(text_, number) && !below_one) throw Error(Fault::kOverflow);
  return number;
}

Currency Currency::FromDouble(double amount) {
  const Text fixed = Decimal::FromDouble(amount).ToFixed(kCurrencyPlaces, Rounding::kHalfToEven);
  Currency currency;
  if (!ReadNumber(Without(fixed, u"."), currency.units)) throw Error(Fault::kOverflow);
  return currency;
}

Decimal Currency::ToDecimal() const {
  return Decimal::Parse(Concat(Decimal(units).ToText(), u"e-4")).value_or(Decimal());
}

double Currency::ToDouble() const { return static_cast<double>(units) / 10'000; }

Currency Currency::operator+(Currency other) const {
  Currency sum;
  if (__builtin_add_overflow(units, other.units, &sum.units)) throw Error(Fault::kOverflow);
  return sum;
}

Currency Currency::operator-(Currency other) const {
  Currency difference;
  if (__builtin_sub_overflow(units, other.units, &difference.units)) throw Error(Fault::kOverflow);
  return difference;
}

}  // namespace brellin
