#include "windows/encoding.h"

#include <windows.h>

namespace brellin::standin {
namespace {

std::wstring Decode(UINT code_page, std::string_view bytes) {
  std::wstring wide(bytes.size(), L'\0');
  wide.resize(MultiByteToWideChar(code_page, 0, bytes.data(), bytes.size(), wide.data(), wide.size()));
  return wide;
}

std::string Encode(UINT code_page, std::wstring_view wide) {
  constexpr size_t kMostBytesPerUnit = 3;
  std::string bytes(wide.size() * kMostBytesPerUnit, '\0');
  bytes.resize(WideCharToMultiByte(code_page, 0, wide.data(), wide.size(), bytes.data(), bytes.size(),
                                   nullptr, nullptr));
  return bytes;
}

}  // namespace

std::wstring ToWide(std::string_view text) { return Decode(CP_UTF8, text); }
std::string FromWide(std::wstring_view wide) { return Encode(CP_UTF8, wide); }
std::string ToAnsi(std::string_view text) { return Encode(CP_ACP, ToWide(text)); }
std::string FromAnsi(std::string_view bytes) { return FromWide(Decode(CP_ACP, bytes)); }

}  // namespace brellin::standin
