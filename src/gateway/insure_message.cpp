/*
 * Shows message boxes and gives caught errors their common wording. ReportError formats through
 * ErrorReport and passes the text and title to ShowInsureMsg, which can end the open transaction
 * before the box and begin another after it.
 */
#include "gateway/insure_message.h"

#include "foundation/number_text.h"

namespace brellin {
namespace {

constexpr int32_t kOwnErrorBase = 9'000;

}  // namespace

int32_t ShowInsureMsg(Gateway& gateway, TextView text, int32_t style, TextView title,
                      OpenTransaction transaction) {
  const bool restart = transaction == OpenTransaction::kRestart;
  // Stays 0 when the rollback or the box throws; when only Begin throws, the button already chosen
  // is still returned.
  int32_t button = 0;
  try {
    if (restart) gateway.his.Connection()->Rollback();
    button = gateway.ports.dialogs.Show(text, style, title);
    if (restart) gateway.his.Connection()->Begin();
    gateway.logs.DebugInfo(text, Logs::kDebugModeFromSettings);
  } catch (...) {
    gateway.ports.dialogs.Show(CurrentError().description, Dialogs::kCritical, gateway.his.gstrSysName);
  }
  return button;
}

// Members initialise in declaration order, so is_own must stay ahead of number, and number ahead
// of text. 9001 becomes 1, while 9000 is not above the base and stays 9000.
ErrorReport::ErrorReport(const Gateway& gateway, TextView routine, const Error& error)
    : is_own(error.number > kOwnErrorBase),
      number(is_own ? error.number - kOwnErrorBase : error.number),
      text(Concat(u"错误模块：", routine, kCrLf, u"错误号：", IntegerText(number), kCrLf, u"错误描述：",
                  error.description)),
      title(error.source.empty() ? gateway.his.gstrSysName : error.source) {}

void ReportError(Gateway& gateway, TextView routine, const Error& error, OpenTransaction transaction) {
  const ErrorReport report(gateway, routine, error);
  ShowInsureMsg(gateway, report.text, Dialogs::kSystemModal, report.title, transaction);
}

}  // namespace brellin
