#include "windows/base/status.h"

#include <cstdio>

#include "windows/base/wide.h"

namespace brellin::win {
namespace {

constexpr HRESULT kAutomationErrors = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 0);

Text SystemMessage(HRESULT status) {
  Text message(512, u'\0');
  message.resize(FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr,
      status, 0, WideBuffer(message), message.size(), nullptr));
  if (!message.empty()) return Text(Trim(message));

  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
  return Concat(u"Automation error ", FromAscii(code));
}

}  // namespace

HRESULT ToHresult(int32_t error_number) {
  return error_number < 0 ? error_number : kAutomationErrors | HRESULT_CODE(error_number);
}

int32_t ToErrorNumber(HRESULT status) {
  return HRESULT_FACILITY(status) == FACILITY_CONTROL ? HRESULT_CODE(status) : status;
}

Error SystemError(HRESULT status, TextView subject) {
  const Text message = SystemMessage(status);
  return Error(ToErrorNumber(status), subject.empty() ? message : Concat(message, u" (", subject, u")"));
}

Error LastError(TextView subject) {
  const DWORD code = GetLastError();
  return SystemError(code == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(code), subject);
}

}  // namespace brellin::win
