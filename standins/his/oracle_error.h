#pragma once

#include <string_view>

namespace brellin::standin {

// Raises the Error that the OLE DB provider makes of the server's error "ORA-`code`: `message`".
[[noreturn]] void RaiseOracleError(int code, std::string_view message);

}  // namespace brellin::standin
