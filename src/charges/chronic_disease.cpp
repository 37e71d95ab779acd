/*
 * Asks the platform with 5301 whether a patient has a registration that is still running. It signs
 * in, takes the person's number from the stored card reading, sends the request and checks the end
 * date of each registration returned. A failed step gives false, and an exception is first shown
 * in a dialog and then gives false too, so the caller cannot tell "none" from "unknown".
 */
#include "charges/chronic_disease.h"

#include "foundation/number_text.h"
#include "gateway/platform_call.h"
#include "gateway/platform_message.h"
#include "gateway/sign_in.h"
#include "visit/call_context.h"

namespace brellin::charges {
namespace {

// A missing or null end date means the registration has no end. One that ends exactly now is
// already over.
bool IsCurrent(const Json& registration, DateTime now) {
  const Value& end = registration.Item(u"enddate").Scalar();
  const bool open_ended = end.Is<Null, std::monostate>();
  return open_ended || end.ToDateTime() > now;
}

bool AskPlatform(Gateway& gateway, TextView patid) {
  if (!InitInsureSignIn(gateway, kInsuranceType)) return false;
  const RecordSet card = QueryCardReading(gateway.his, patid);
  if (!InitPatientMessage(gateway, u"5301")) return false;
  AddInput(gateway, u"data", {{u"psn_no", card[u"个人编号"].ToText()}});

  // After an empty answer the parsed one is still the previous call's, perhaps another patient's.
  if (!CallInsurePlatformQuiet(gateway, u"5301") || gateway.call.glngInfcode == -1) return false;

  const Json registrations = AnswerOutput(gateway).ArrayAt(u"feedetail");
  gateway.logs.WriteTraceLog(u"【慢病数量】", IntegerText(std::ssize(registrations.Items())));
  bool any_current = false;
  for (const Json& registration : registrations.Items()) {
    // Does not stop at the first hit, so messages are pumped once for each registration.
    if (IsCurrent(registration, gateway.ports.workstation.Now())) any_current = true;
    gateway.ports.dialogs.PumpMessages();
  }
  return any_current;
}

}  // namespace

bool 个人慢病查询_YNZHYB(Gateway& gateway, TextView patid) {
  try {
    return AskPlatform(gateway, patid);
  } catch (...) {
    gateway.ports.dialogs.Show(CurrentError().description, Dialogs::kInformation, u"个人慢病查询");
    return false;
  }
}

}  // namespace brellin::charges
