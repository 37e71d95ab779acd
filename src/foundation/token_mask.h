#pragma once

#include <deque>

#include "foundation/text.h"

namespace brellin {

// Keeps the tokens of social-security cards and e-vouchers, which are credentials, out of a text.
class TokenMask {
 public:
  // From now on the token is masked wherever it stands whole, not inside a longer run of letters and digits,
  // also as a message or a call text would spell it. A token of fewer than 8 characters, which other texts
  // hold by chance, is masked only as the value of a member that carries tokens, or of an argument of the
  // call that stores the card reading. Only the last few patients' tokens are kept: whoever uses a token
  // remembers it first.
  void Remember(TextView token);

  // Also masks the JSON members cardtoken and ectoken, whose values are not known yet when they first arrive.
  Text Apply(TextView text) const;

 private:
  struct Spelling {
    Text text;
    bool is_short = false;
  };

  std::deque<Spelling> spellings_;
};

}  // namespace brellin
