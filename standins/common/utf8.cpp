#include "common/utf8.h"

#include <bit>

namespace brellin::standin {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

std::string ToUtf8(TextView text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >> 10 == 0x36 && i + 1 < text.size() && text[i + 1] >> 10 == 0x37) {
      c = 0x10000 + ((c & 0x3FF) << 10) + (text[++i] & 0x3FF);
    } else if (IsSurrogate(c)) {
      c = kReplacement;
    }
    if (c < 0x80) {
      bytes += static_cast<char>(c);
      continue;
    }
    int following = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    bytes += static_cast<char>((0xFF80 >> following) | (c >> (6 * following)));
    while (following-- > 0) bytes += static_cast<char>(0x80 | ((c >> (6 * following)) & 0x3F));
  }
  return bytes;
}

Text FromUtf8(std::string_view bytes) {
  Text text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i++]);
    const int length = std::countl_one(lead);
    char32_t c = lead & (0x7F >> length);
    int missing = length == 0 ? 0 : length - 1;
    for (; missing > 0 && i < bytes.size() && (bytes[i] & 0xC0) == 0x80; --missing) {
      c = c << 6 | (bytes[i++] & 0x3F);
    }
    if (missing > 0 || length == 1 || length > 4 || c > 0x10FFFF || IsSurrogate(c)) c = kReplacement;
    if (c >= 0x10000) {
      text += static_cast<char16_t>(0xD7C0 + (c >> 10));
      c = 0xDC00 | (c & 0x3FF);
    }
    text += static_cast<char16_t>(c);
  }
  return text;
}

}  // namespace brellin::standin
