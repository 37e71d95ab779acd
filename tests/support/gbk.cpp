#include "support/gbk.h"

#include <iconv.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace brellin::test {
namespace {

constexpr unsigned kCodes = 0x10000;

// Asks iconv once for every character. A code of two bytes has its lead byte on top.
struct CodePage {
  CodePage() {
    const iconv_t converter = iconv_open("GBK", "UTF-16BE");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv does not know GBK");
    for (unsigned unit = 0; unit < kCodes; ++unit) {
      char in[] = {static_cast<char>(unit >> 8), static_cast<char>(unit)};
      unsigned char out[2] = {};
      char* in_at = in;
      char* out_at = reinterpret_cast<char*>(out);
      size_t in_left = sizeof in;
      size_t out_left = sizeof out;
      if (iconv(converter, &in_at, &in_left, &out_at, &out_left) != 0) continue;
      code_of[unit] = out_left == 0 ? out[0] << 8 | out[1] : out[0];
      unit_of[code_of[unit]] = unit;
    }
    iconv_close(converter);
  }

  std::vector<uint16_t> code_of = std::vector<uint16_t>(kCodes, '?');
  Text unit_of = Text(kCodes, u'?');
};

const CodePage& Gbk() {
  static const CodePage code_page;
  return code_page;
}

}  // namespace

std::string ToGbk(TextView text) {
  const CodePage& gbk = Gbk();
  std::string bytes;
  bytes.reserve(2 * text.size());
  for (const char16_t unit : text) {
    const uint16_t code = gbk.code_of[unit];
    if (code > 0xFF) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code);
  }
  return bytes;
}

Text FromGbk(std::string_view bytes) {
  const CodePage& gbk = Gbk();
  Text text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned code = static_cast<unsigned char>(bytes[i]);
    if (code > 0x80 && i + 1 < bytes.size()) code = code << 8 | static_cast<unsigned char>(bytes[++i]);
    text += gbk.unit_of[code];
  }
  return text;
}

}  // namespace brellin::test
