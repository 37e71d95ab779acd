// Texts are UTF-16, like the BSTRs that they arrive in.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace brellin {

using Text = std::u16string;
using TextView = std::u16string_view;

inline constexpr TextView kCrLf = u"\r\n";
inline constexpr TextView kNul{u"\0", 1};

Text Join(std::initializer_list<TextView> parts, TextView separator);

template <typename... Parts>
Text Concat(const Parts&... parts) {
  return Join({TextView(parts)...}, u"");
}

// As TextView::find, but several times quicker on long texts.
size_t Find(TextView text, TextView part, size_t from = 0);

// The pieces between the separators; an empty text has none.
std::vector<Text> Split(TextView text, char16_t separator);

// Piece `index` (from 0) of Split. Raises "subscript out of range" when there is no such piece.
Text Piece(TextView text, char16_t separator, size_t index);

// Replaces from left to right, without overlaps. `from` must not be empty.
Text Replace(TextView text, TextView from, TextView to);

// Removes every character that is among `characters`.
Text Without(TextView text, TextView characters);

// Removes blanks, and only blanks, at both ends.
TextView Trim(TextView text);

// Removes every character that is among `characters` at both ends.
TextView Trim(TextView text, TextView characters);

// What XML counts as white space: blank, tab, line feed and carriage return.
inline constexpr TextView kWhiteSpace = u" \t\n\r";

// Only the letters a to z have a case here.
Text ToUpper(TextView text);
bool EqualsIgnoringCase(TextView a, TextView b);

inline bool Contains(TextView text, TextView part) { return Find(text, part) != TextView::npos; }
inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }
inline bool IsHighSurrogate(char16_t c) { return (c & 0xFC00) == 0xD800; }
inline bool IsLowSurrogate(char16_t c) { return (c & 0xFC00) == 0xDC00; }
inline TextView BooleanText(bool value) { return value ? u"True" : u"False"; }

// For scanning: each takes what it finds off the start of the text.
bool TakeOneOf(TextView& text, TextView characters);
TextView TakeDigits(TextView& text);

// The usable part of a buffer that a C library has filled.
TextView TruncAtNul(TextView buffer);
TextView TrimAtNul(TextView buffer);

Text FromAscii(std::string_view ascii);

}  // namespace brellin
