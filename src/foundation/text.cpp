#include "foundation/text.h"

#include <algorithm>
#include <cstring>

#include "foundation/error.h"

namespace brellin {
namespace {

char16_t UpperCase(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

Text Join(std::initializer_list<TextView> parts, TextView separator) {
  size_t length = 0;
  for (const TextView part : parts) length += part.size() + separator.size();
  Text joined;
  joined.reserve(length);
  for (const TextView& part : parts) {
    if (&part != parts.begin() && !separator.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

// The standard library compares 16-bit characters one at a time; memchr skips to the candidates.
size_t Find(TextView text, TextView part, size_t from) {
  if (part.empty()) return text.find(part, from);
  const auto* bytes = reinterpret_cast<const char*>(text.data());
  for (size_t at = from; at < text.size(); ++at) {
    const void* byte = std::memchr(&text[at], part.front() & 0xFF, (text.size() - at) * sizeof(char16_t));
    if (byte == nullptr) break;
    at = (static_cast<const char*>(byte) - bytes) / sizeof(char16_t);
    if (text.substr(at).starts_with(part)) return at;
  }
  return TextView::npos;
}

std::vector<Text> Split(TextView text, char16_t separator) {
  std::vector<Text> pieces;
  if (text.empty()) return pieces;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(separator, start), text.size());
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

Text Piece(TextView text, char16_t separator, size_t index) {
  std::vector<Text> pieces = Split(text, separator);
  if (index >= pieces.size()) throw Error(Fault::kSubscriptOutOfRange);
  return std::move(pieces[index]);
}

Text Replace(TextView text, TextView from, TextView to) {
  Text replaced;
  replaced.reserve(text.size());
  for (size_t at = Find(text, from); at != TextView::npos; at = Find(text, from)) {
    replaced.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  replaced += text;
  return replaced;
}

Text Without(TextView text, TextView characters) {
  Text rest(text);
  for (const char16_t c : characters) std::erase(rest, c);
  return rest;
}

TextView Trim(TextView text) { return Trim(text, u" "); }

TextView Trim(TextView text, TextView characters) {
  const size_t first = text.find_first_not_of(characters);
  if (first == TextView::npos) return {};
  return text.substr(first, text.find_last_not_of(characters) + 1 - first);
}

Text ToUpper(TextView text) {
  Text upper(text);
  for (char16_t& c : upper) c = UpperCase(c);
  return upper;
}

bool EqualsIgnoringCase(TextView a, TextView b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char16_t x, char16_t y) { return UpperCase(x) == UpperCase(y); });
}

bool TakeOneOf(TextView& text, TextView characters) {
  if (text.empty() || characters.find(text.front()) == TextView::npos) return false;
  text.remove_prefix(1);
  return true;
}

TextView TakeDigits(TextView& text) {
  const TextView digits(text.begin(), std::find_if_not(text.begin(), text.end(), IsDigit));
  text.remove_prefix(digits.size());
  return digits;
}

TextView TruncAtNul(TextView buffer) { return buffer.substr(0, buffer.find(u'\0')); }

TextView TrimAtNul(TextView buffer) { return Trim(TruncAtNul(buffer)); }

Text FromAscii(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

}  // namespace brellin
