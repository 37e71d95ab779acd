#pragma once

#include <deque>

#include "foundation/text.h"

namespace brellin {

// Keeps the tokens of social-security cards and e-vouchers, which are credentials, out of a text.
class TokenMask {
 public:
  // From now on the token is masked wherever it stands whole, not inside a longer run of letters and digits,
  // also as a message or a call text would spell it. A token of fewer than 8 characters, which other texts
  // hold by chance, is masked only as the whole quoted value of a member that carries tokens, or as the whole
  // of a quoted argument of a call text of Qvmx_自助机智慧医保, which stores the card reading. That call text
  // is known by its name, in any case, followed by "("; it may stand anywhere in the text, among other call
  // texts, and its other arguments may hold anything. Only the last few patients' tokens are kept: whoever
  // uses a token remembers it first.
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
