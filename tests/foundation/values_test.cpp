/*
 * Checks the conversions between numbers, currency, dates and text, and what becomes of nulls.
 * Tables set an input beside the exact result, and values out of range or texts that are no real
 * date must raise. ToNumber reads a text as a whole, while LeadingNumber takes what number it
 * finds at the start, or 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/number_text.h"
#include "foundation/value.h"
#include "support/raises.h"

namespace brellin::test {
namespace {

TEST(Numbers, TheShortestFormHasALeadingZeroAndNeitherNoiseNorExponent) {
  // Fifteen significant digits are kept, as the third shows. That is what turns 0.1 + 0.2, stored
  // as slightly more than 0.3, into 0.3.
  const std::pair<double, TextView> cases[] = {
      {0.5, u"0.5"},
      {-0.5, u"-0.5"},
      {0, u"0"},
      {-0.0, u"0"},
      {-1, u"-1"},
      {100, u"100"},
      {100.25, u"100.25"},
      {0.1 + 0.2, u"0.3"},
      {1e-7, u"0.0000001"},
      {1e16, u"10000000000000000"},
      {1.0 / 3, u"0.333333333333333"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(FormatNumText(number), text);
  EXPECT_RAISES(FormatNumText(std::numeric_limits<double>::infinity()), Fault::kOverflow);
}

TEST(Numbers, RoundingGoesByTheDecimalDigitsNotTheBinaryOnes) {
  // The double nearest to 1.005 lies just below it, yet it counts as a true half: 1.01 away from
  // zero, 1 to even. Likewise -0.125 gives -0.13 and -0.12. A result of zero loses its minus sign.
  const struct {
    double number;
    TextView away_from_zero;
    double to_even;
  } cases[] = {
      {1.005, u"1.01", 1},      {2.675, u"2.68", 2.68}, {-0.125, u"-0.13", -0.12}, {0.1251, u"0.13", 0.13},
      {99.995, u"100.00", 100}, {-0.004, u"0.00", 0},   {12, u"12.00", 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.number, 2), c.away_from_zero);
    EXPECT_EQ(RoundHalfEven(c.number, 2), c.to_even);
  }
}

TEST(Numbers, WholeNumbersRoundHalvesToEvenAndOverflow) {
  EXPECT_EQ(ToLong(2.5), 2);
  EXPECT_EQ(ToLong(-3.5), -4);
  EXPECT_EQ(ToInteger(32'767.4), 32'767);
  // The half goes to the even 32,768, one more than 16 bits can hold, while 32,767.4 still rounds
  // down into range.
  EXPECT_RAISES(ToInteger(32'767.5), Fault::kOverflow);
  EXPECT_RAISES(ToLong(2'147'483'648.0), Fault::kOverflow);
  EXPECT_RAISES(ToLong(std::numeric_limits<double>::quiet_NaN()), Fault::kOverflow);
}

TEST(Numbers, ATextIsReadWholeOrByItsLeadingNumber) {
  EXPECT_EQ(ToNumber(u" -.5e1 "), -5);
  const std::pair<TextView, double> no_numbers[] = {{u"", 0},   {u"abc", 0},  {u"-", 0},        {u"1,2", 1},
                                                    {u"2e", 2}, {u"1 2", 12}, {u"1.5.2元", 1.5}};
  // Blanks inside are skipped, so 1 2 leads with 12, and an unfinished exponent is ignored, so 2e
  // leads with 2. None of these texts passes as a number when read whole.
  for (const auto& [text, leading] : no_numbers) {
    EXPECT_FALSE(ParseNumber(text));
    EXPECT_EQ(LeadingNumber(text), leading);
  }
}

TEST(Numbers, CurrencyIsExactToFourPlacesAndOverflows) {
  EXPECT_EQ(Currency::FromDouble(0.1) + Currency::FromDouble(0.2), Currency::FromDouble(0.3));
  // Exactly between -0.0002 and -0.0003, so the even last digit wins.
  EXPECT_EQ(Currency::FromDouble(-0.00025).ToDecimal().ToText(), u"-0.0002");
  EXPECT_RAISES(Currency::FromDouble(1e15), Fault::kOverflow);
  // 9e14 fits by itself; the sum of 1.8e15 does not, so the result needs its own range check.
  EXPECT_RAISES(Currency::FromDouble(9e14) + Currency::FromDouble(9e14), Fault::kOverflow);
  EXPECT_RAISES(Currency::FromDouble(-9e14) - Currency::FromDouble(9e14), Fault::kOverflow);
}

TEST(Dates, OnlyRealMomentsAreRead) {
  // Fractions of a second are cut off, not rounded: 58.999 stays 58.
  const std::pair<TextView, TextView> moments[] = {
      {u"2024-02-29", u"2024-02-29 00:00:00"},
      {u" 2024/3/5 7:59 ", u"2024-03-05 07:59:00"},
      {u"1895-12-31T23:59:58.999", u"1895-12-31 23:59:58"},
  };
  for (const auto& [text, moment] : moments) {
    EXPECT_EQ(ToDateTime(text).ToText(), moment);
    EXPECT_EQ(ToDateTime(text).Date().ToText(), Concat(moment.substr(0, 10), u" 00:00:00"));
  }
  // 24:00:00 is not taken as the next midnight, and a year needs its four digits.
  for (const TextView text :
       {u"", u"2025-02-29", u"2025-13-01", u"2025-03-24 24:00:00", u"2025-03-24x", u"25-3-4"}) {
    EXPECT_RAISES(ToDateTime(text), Fault::kTypeMismatch);
  }
}

TEST(Values, NvlReplacesANullAndDropsApostrophes) {
  EXPECT_EQ(Nvl(kNull), u"");
  EXPECT_EQ(Nvl(kNull, u"d'efault"), u"default");
  // An empty Value is not a null, so it gives an empty text and the default is not used.
  EXPECT_EQ(Nvl(Value(), u"default"), u"");
  EXPECT_EQ(Nvl(u"O'Neil"), u"ONeil");
  EXPECT_EQ(Nvl(12), u"12");
  // The default must be a real value, for a null there has no text to stand for it.
  EXPECT_RAISES(Nvl(kNull, kNull), Fault::kInvalidUseOfNull);
}

}  // namespace
}  // namespace brellin::test
