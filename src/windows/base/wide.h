// Texts as Windows takes and gives them. Its wchar_t and the core's char16_t are both UTF-16 code units.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "foundation/text.h"

namespace brellin::win {

inline const wchar_t* Wide(const Text& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline wchar_t* WideBuffer(Text& text) { return reinterpret_cast<wchar_t*>(text.data()); }

// A character that the system's ANSI code page lacks becomes "?".
std::string EncodeAnsi(TextView text);

Text Decode(std::string_view bytes, UINT code_page);
bool IsValidIn(std::string_view bytes, UINT code_page);

}  // namespace brellin::win
