#include "foundation/token_mask.h"

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/json.h"

namespace brellin {
namespace {

constexpr TextView kMask = u"******";
constexpr size_t kMostSpellings = 12;
constexpr size_t kShortestFreeToken = 8;  // The shortest that is masked wherever it stands whole.

// The members whose values are tokens. An e-voucher's token is its credential number.
constexpr auto kTokenMembers = std::to_array<TextView>({u"cardtoken", u"ectoken", u"mdtrt_cert_no"});

// The procedure whose quoted arguments carry tokens: it stores the card reading.
constexpr TextView kTokenProcedure = u"Qvmx_自助机智慧医保";

Text JsonSpelling(TextView token) {
  const Text quoted = JsonToString(Json(token));
  return quoted.substr(1, quoted.size() - 2);
}

struct Range {
  size_t begin;
  size_t end;

  bool operator==(const Range&) const = default;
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

bool IsLetterOrDigit(char16_t c) {
  return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The text before `at`, without the blanks at its end.
TextView UpTo(TextView text, size_t at) {
  const size_t last = text.substr(0, at).find_last_not_of(kWhiteSpace);
  return text.substr(0, last == TextView::npos ? 0 : last + 1);
}

// Not inside a longer run of letters and digits.
bool StandsWhole(TextView text, size_t begin, size_t end) {
  const bool joined_before = begin > 0 && IsLetterOrDigit(text[begin - 1]) && IsLetterOrDigit(text[begin]);
  const bool joined_after = end < text.size() && IsLetterOrDigit(text[end - 1]) && IsLetterOrDigit(text[end]);
  return !joined_before && !joined_after;
}

bool IsTokenMember(TextView key) {
  if (!key.empty() && IsQuote(key.back())) key.remove_suffix(1);
  return std::ranges::any_of(kTokenMembers, [key](TextView name) {
    if (!key.ends_with(name)) return false;
    const size_t before = key.size() - name.size();
    return before == 0 || (!IsLetterOrDigit(key[before - 1]) && key[before - 1] != u'_');
  });
}

// The whole of a quoted value of a member that carries tokens.
bool StandsAsMemberValue(TextView text, size_t begin, size_t end) {
  if (begin == 0 || end >= text.size()) return false;
  const char16_t quote = text[begin - 1];
  if (!IsQuote(quote) || text[end] != quote) return false;
  const TextView before = UpTo(text, begin - 1);
  return before.ends_with(u':') && IsTokenMember(UpTo(before, before.size() - 1));
}

// Just after the apostrophe that closes the quoted text opening at `at`, or the end of the text when none
// does. An apostrophe inside a quoted text is doubled.
size_t QuoteEnd(TextView text, size_t at) {
  for (++at; at < text.size(); ++at) {
    if (text[at] != u'\'') continue;
    if (at + 1 == text.size() || text[at + 1] != u'\'') return at + 1;
    ++at;
  }
  return text.size();
}

// Adds the inside of the argument between `begin` and `end` when, blanks aside, it is one quoted text.
void AddQuotedInside(TextView text, size_t begin, size_t end, std::vector<Range>& quoted) {
  begin = text.find_first_not_of(kWhiteSpace, begin);
  end = UpTo(text, end).size();
  if (begin >= end || text[begin] != u'\'' || QuoteEnd(text, begin) != end) return;
  quoted.push_back({begin + 1, end - 1});
}

// Adds the insides of the quoted arguments of the list that starts at `at`, just after its "(", and returns
// where the list ends: just after its ")", or at the end of a text that cuts it short.
size_t ReadQuotedArguments(TextView text, size_t at, std::vector<Range>& quoted) {
  size_t argument = at;
  int depth = 0;  // Of the parentheses inside an argument, such as To_Date's.
  while (at < text.size()) {
    const char16_t c = text[at];
    if (c == u'\'') {
      at = QuoteEnd(text, at);
      continue;
    }
    ++at;
    if (c == u'(') {
      ++depth;
    } else if (c == u')' && depth > 0) {
      --depth;
    } else if (c == u',' || c == u')') {
      AddQuotedInside(text, argument, at - 1, quoted);
      if (c == u')') return at;
      argument = at;
    }
  }
  return at;
}

// The insides of the quoted arguments of every call text of the procedure that stores the card reading,
// wherever one stands in the text.
std::vector<Range> TokenArguments(TextView text) {
  const Text upper = ToUpper(text);  // As long as the text: only the letters a to z change.
  const Text name = ToUpper(kTokenProcedure);
  std::vector<Range> arguments;
  for (size_t at = Find(upper, name); at != TextView::npos; at = Find(upper, name, at)) {
    at = text.find_first_not_of(kWhiteSpace, at + name.size());
    if (at == TextView::npos) break;
    if (text[at] == u'(') at = ReadQuotedArguments(text, at + 1, arguments);
  }
  return arguments;
}

Text MaskSpelling(TextView text, TextView spelling, bool is_short) {
  const std::vector<Range> arguments = is_short ? TokenArguments(text) : std::vector<Range>();
  // The whole of a quoted value, of a member or of an argument, that carries tokens.
  const auto stands_as_value = [&](size_t begin, size_t end) {
    return StandsAsMemberValue(text, begin, end) ||
           std::ranges::find(arguments, Range{begin, end}) != arguments.end();
  };
  Text masked;
  size_t copied = 0;
  const size_t length = spelling.size();
  for (size_t at = Find(text, spelling); at != TextView::npos;
       at = Find(text, spelling, std::max(at + 1, copied))) {
    const bool hidden = is_short ? stands_as_value(at, at + length) : StandsWhole(text, at, at + length);
    if (!hidden) continue;
    masked.append(text.substr(copied, at - copied)).append(kMask);
    copied = at + length;
  }
  masked += text.substr(copied);
  return masked;
}

}  // namespace

void TokenMask::Remember(TextView token) {
  const Text sent = JsonSpelling(Nvl(token));
  const bool is_short = token.size() < kShortestFreeToken;
  for (const Text& spelling :
       {Text(token), Replace(token, u"'", u"''"), sent, Replace(sent, u"\\\\", u"/")}) {
    if (spelling.empty()) continue;
    std::erase_if(spellings_, [&](const Spelling& known) { return known.text == spelling; });
    spellings_.push_front({spelling, is_short});
  }
  if (spellings_.size() > kMostSpellings) spellings_.resize(kMostSpellings);
}

Text TokenMask::Apply(TextView text) const {
  Text masked = MaskTokenMembers(text);
  for (const Spelling& spelling : spellings_) {
    if (Contains(masked, spelling.text)) masked = MaskSpelling(masked, spelling.text, spelling.is_short);
  }
  return masked;
}

}  // namespace brellin
