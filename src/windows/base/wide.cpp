/*
 * Converts text between UTF-16 and Windows code pages with pairs of calls: one without a buffer
 * returns the length, the next fills a string of that size.
 */
#include "windows/base/wide.h"

namespace brellin::win {

std::string EncodeAnsi(TextView text) {
  const auto convert = [text](char* out, int capacity) {
    return WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(text.data()), std::ssize(text),
                               out, capacity, nullptr, nullptr);
  };
  // Empty text makes both calls return 0, which gives an empty string.
  std::string bytes(convert(nullptr, 0), '\0');
  convert(bytes.data(), std::ssize(bytes));
  return bytes;
}

Text Decode(std::string_view bytes, UINT code_page) {
  const auto convert = [=](wchar_t* out, int capacity) {
    return MultiByteToWideChar(code_page, 0, bytes.data(), std::ssize(bytes), out, capacity);
  };
  Text text(convert(nullptr, 0), u'\0');
  convert(WideBuffer(text), std::ssize(text));
  return text;
}

bool IsValidIn(std::string_view bytes, UINT code_page) {
  // An empty input would also return 0, the sign of an invalid sequence, so it is accepted first.
  return bytes.empty() || MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(),
                                              std::ssize(bytes), nullptr, 0) > 0;
}

}  // namespace brellin::win
