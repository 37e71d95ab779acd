// Numbers to texts and back. Nothing here depends on the locale, and nothing writes an exponent.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/error.h"
#include "foundation/text.h"

namespace brellin {

Text IntegerText(int64_t value);

// Padded with leading zeros to at least `width` digits.
Text PaddedText(uint32_t value, size_t width);

// Shortest form of at most 15 significant digits, with a digit before the point: 12.5, -0.5, 100.
Text FormatNumText(double value);

// Exactly `places` decimals, halves away from zero: "0.00" is two places.
Text FormatFixed(double value, size_t places);

// Halves go to the even neighbour.
double RoundHalfEven(double value, size_t places);

// Halves go away from zero, as FormatFixed writes them.
double RoundHalfAwayFromZero(double value, size_t places);

// The number that the text begins with, or 0. Blanks, tabs and line feeds count for nothing.
double LeadingNumber(TextView text);

// The whole text as a number; blanks around it are allowed.
std::optional<double> ParseNumber(TextView text);

// As ParseNumber, but a text that is no number raises "type mismatch".
double ToNumber(TextView text);
Error NotANumber(TextView text);

// Round halves to even, and raise "overflow" when the result does not fit.
int32_t ToLong(double value);
int16_t ToInteger(double value);

}  // namespace brellin
