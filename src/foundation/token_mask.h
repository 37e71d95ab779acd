#pragma once

#include <deque>

#include "foundation/text.h"

namespace brellin {

// Keeps the tokens of social-security cards and e-vouchers, which are credentials, out of a text.
class TokenMask {
 public:
  // From now on the token is masked wherever it stands, also as a message or a call text would spell it. Only
  // the last few patients' tokens are kept: whoever uses a token remembers it first.
  void Remember(TextView token);

  // Also masks the JSON members cardtoken and ectoken, whose values are not known yet when they first arrive.
  Text Apply(TextView text) const;

 private:
  std::deque<Text> spellings_;
};

}  // namespace brellin
