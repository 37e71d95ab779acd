/*
 * Runs a handler's work and turns its result, or whatever it throws, into the XML answer. The flag
 * gblnInTrans links the transaction functions: beginning sets it, committing clears it, and the
 * failure path rolls back only while it is still set.
 */
#include "gateway/handler_frame.h"

#include <optional>
#include <utility>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "gateway/kiosk_answer.h"
#include "gateway/kiosk_log.h"

namespace brellin {

int16_t RunHandler(Gateway& gateway, const HandlerLabels& labels, Text& OutXml,
                   const std::function<Text()>& work) {
  try {
    if (!gateway.his.Connection()->IsOpen()) Refuse(u"医院服务器连接失败！");
    OutXml = SuccessAnswer(work());
  } catch (...) {
    // Captured before the rollback and the logging, so that both the log and the answer describe
    // the failure of the work itself.
    const Error error = CurrentError();
    RollBackHandlerTransaction(gateway);
    LogFailure(gateway, labels.error_log, error);
    gateway.request.gstrLogDirection = kDirectionFailed;
    OutXml = FailureAnswer(UserMessage(error));
  }
  gateway.logs.WriteTraceLog(labels.answer_caption, OutXml);
  return 1;
}

Text RequestParameter(const KioskRequestState& request, TextView name) {
  const Text path = Concat(u"request/params/", name);
  std::optional<Text> text = request.gobjXML->SelectText(path);
  if (!text) throw Error(Fault::kObjectNotSet, path);
  return std::move(*text);
}

Text UserMessage(const Error& error) {
  constexpr TextView kMarker = u"[TARVEX]";
  // Positions found in this copy are applied to the original text, so ToUpper must not change the
  // length.
  const Text upper = ToUpper(error.description);
  const size_t first = upper.find(kMarker);
  if (first == Text::npos) return error.description;
  const size_t start = first + kMarker.size();
  // "x[TARVEX]abc[TARVEX]y" yields "abc". Without a second marker find returns npos, the count
  // stays huge, and substr runs to the end.
  return error.description.substr(start, upper.find(kMarker, start) - start);
}

void LogFailure(Gateway& gateway, const ErrorLogLabels& labels, const Error& error) {
  gateway.logs.ErrLog(labels.出错对象, labels.事件对象, IntegerText(error.number),
                      Concat(UserMessage(error), labels.before_sql, gateway.his.gstrSQL));
}

void BeginHandlerTransaction(Gateway& gateway) {
  // Set before Begin, so that a Begin that throws is still followed by a rollback.
  gateway.request.gblnInTrans = true;
  gateway.his.Connection()->Begin();
}

void CommitHandlerTransaction(Gateway& gateway) {
  gateway.his.Connection()->Commit();
  // Cleared only after Commit has returned; a failed commit therefore still gets rolled back.
  gateway.request.gblnInTrans = false;
}

void RollBackHandlerTransaction(Gateway& gateway) {
  if (std::exchange(gateway.request.gblnInTrans, false)) RollBackOrDisconnect(gateway.his);
}

}  // namespace brellin
