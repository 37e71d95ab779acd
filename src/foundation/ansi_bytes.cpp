/*
 * Measures and cuts texts by their bytes in the ANSI code page. Both cutting functions ask
 * FittingPrefix how many whole characters fit into a byte limit, and it measures piece after piece
 * with AnsiLength.
 */
#include "foundation/ansi_bytes.h"

#include <algorithm>

#include "foundation/error.h"

namespace brellin {
namespace {

struct Prefix {
  size_t characters = 0;
  size_t bytes = 0;
};

// The longest start of the text that fits into `limit` bytes. Halving the step finds it with the code page's
// help alone, whatever its lead bytes are.
Prefix FittingPrefix(const His& his, TextView text, size_t limit) {
  Prefix prefix;
  // With four two-byte characters and a limit of 5, a step of 4 is too long, a step of 2 fits with
  // 4 bytes, and steps of 2 and 1 then fail, which leaves 2 characters.
  for (size_t step = std::min(text.size(), limit); step > 0 && prefix.characters < text.size();) {
    size_t end = std::min(prefix.characters + step, text.size());
    // A surrogate pair is one character and must not be split between two conversions.
    if (end < text.size() && IsLowSurrogate(text[end])) ++end;
    const size_t bytes =
        prefix.bytes + AnsiLength(his, text.substr(prefix.characters, end - prefix.characters));
    if (bytes <= limit) {
      prefix = {end, bytes};
    } else {
      step /= 2;
    }
  }
  return prefix;
}

}  // namespace

size_t AnsiLength(const His& his, TextView text) {
  const bool ascii = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
  return ascii ? text.size() : his.ports.workstation.ToAnsi(text).size();
}

Text LeftAnsiBytes(const His& his, const Value& value, int32_t count) {
  if (count < 0) {
    ShowSystemMessage(his, Error(Fault::kInvalidArgument).description);
    return {};
  }
  Text text = value.TextOrEmpty();
  text.resize(FittingPrefix(his, text, count).characters);
  // NULs are removed after the cut, so they still count towards the limit.
  std::erase(text, u'\0');
  return text;
}

Text MidAnsiBytes(const His& his, TextView text, int32_t start, int32_t count) {
  if (start < 1 || count <= 0) return {};
  const auto skipped = static_cast<size_t>(start - 1);
  // Bytes 2 to 4 of "中a文b", with two bytes for each Chinese character, cut both of these. The
  // prefixes end after 0 and 3 bytes, the range is "中a", its first character becomes a blank and
  // another blank is added: " a ".
  const Prefix before = FittingPrefix(his, text, skipped);
  const Prefix through = FittingPrefix(his, text, skipped + count);

  Text range(text.substr(before.characters, through.characters - before.characters));
  if (before.bytes < skipped && !range.empty()) range.front() = u' ';
  if (through.bytes < skipped + count && through.characters < text.size()) range += u' ';
  std::replace(range.begin(), range.end(), u'\0', u' ');
  return range;
}

}  // namespace brellin
