// How amounts of money are compared wherever a settlement is checked.
#pragma once

#include <cmath>

namespace brellin {

// Two amounts that differ by no more than this are the same.
inline constexpr double kAmountTolerance = 0.001;

// Whether the two amounts are the same within the tolerance. Each side comes rounded as it was shown, if it
// was.
inline bool AmountsAgree(double a, double b) { return std::abs(a - b) <= kAmountTolerance; }

}  // namespace brellin
