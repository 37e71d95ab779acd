#include "foundation/token_mask.h"

#include <algorithm>

#include "foundation/json.h"

namespace brellin {
namespace {

constexpr TextView kMask = u"******";
constexpr size_t kMostSpellings = 12;

Text JsonSpelling(TextView token) {
  const Text quoted = JsonToString(Json(token));
  return quoted.substr(1, quoted.size() - 2);
}

struct Range {
  size_t begin;
  size_t end;
};

// Where the value stands of a member whose name ends before `at`. Empty when no value follows.
Range MemberValue(TextView text, size_t at) {
  at = text.find_first_not_of(u"\"'\\ \t\r\n", at);
  if (at == TextView::npos || text[at] != u':') return {};
  at = text.find_first_not_of(u"\\ \t\r\n", at + 1);
  if (at == TextView::npos || text.substr(at).starts_with(u"null")) return {};

  const char16_t quote = text[at];
  if (quote != u'"' && quote != u'\'') return {at, std::min(text.find_first_of(u",}", at), text.size())};
  size_t end = ++at;
  while (end < text.size() && text[end] != quote) end += text[end] == u'\\' ? 2 : 1;
  return {at, std::min(end, text.size())};
}

Text MaskTokenMembers(TextView text) {
  constexpr TextView kEnding = u"ken";  // Few other texts have a "k".
  Text masked;
  size_t copied = 0;
  for (size_t at = Find(text, kEnding); at != TextView::npos;
       at = Find(text, kEnding, std::max(at + 1, copied))) {
    const TextView before = text.substr(0, at);
    if (!before.ends_with(u"cardto") && !before.ends_with(u"ecto")) continue;
    const Range value = MemberValue(text, at + kEnding.size());
    if (value.begin == value.end) continue;
    masked.append(text.substr(copied, value.begin - copied)).append(kMask);
    copied = value.end;
  }
  masked += text.substr(copied);
  return masked;
}

}  // namespace

void TokenMask::Remember(TextView token) {
  const Text sent = JsonSpelling(Nvl(token));
  for (const Text& spelling :
       {Text(token), Replace(token, u"'", u"''"), sent, Replace(sent, u"\\\\", u"/")}) {
    if (spelling.empty()) continue;
    std::erase(spellings_, spelling);
    spellings_.push_front(spelling);
  }
  if (spellings_.size() > kMostSpellings) spellings_.resize(kMostSpellings);
}

Text TokenMask::Apply(TextView text) const {
  Text masked = MaskTokenMembers(text);
  for (const Text& spelling : spellings_) {
    if (Contains(masked, spelling)) masked = Replace(masked, spelling, kMask);
  }
  return masked;
}

}  // namespace brellin
