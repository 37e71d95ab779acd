// The doubles keep their texts in UTF-8, as they travel to the stand-in server.
#pragma once

#include <string>
#include <string_view>

namespace brellin::standin {

std::wstring ToWide(std::string_view text);
std::string FromWide(std::wstring_view wide);

// To and from the system's ANSI code page.
std::string ToAnsi(std::string_view text);
std::string FromAnsi(std::string_view bytes);

}  // namespace brellin::standin
