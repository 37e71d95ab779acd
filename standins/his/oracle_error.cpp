/*
 * Turns a server error number and message into a thrown Error.
 */
#include "his/oracle_error.h"

#include <string>

#include "common/utf8.h"
#include "foundation/error.h"

namespace brellin::standin {

void RaiseOracleError(int code, std::string_view message) {
  constexpr int32_t kErrorsInCommand = -2'147'217'900;
  // Adding 100000 and cutting the first digit pads with zeros: 904 becomes "00904".
  const std::string digits = std::to_string(100'000 + code).substr(1);
  throw Error(kErrorsInCommand, FromUtf8("ORA-" + digits + ": " + std::string(message)), u"OraOLEDB");
}

}  // namespace brellin::standin
