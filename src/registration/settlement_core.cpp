/*
 * Settles one registration with the platform, from the identity check through 2207 to the closed
 * visit. A step that returns false ends it with an empty result, and an exception is reported and
 * then does the same, so the caller gets no exception from the try block. The correction passed in
 * may still be armed at that point, and undoing the settlement is left to its owner.
 */
#include "registration/settlement_core.h"

#include "foundation/number_text.h"

namespace brellin::registration {

std::optional<Settled> 门诊结算_YNZHYB_挂号(Gateway& gateway, const SettlementOrder& order,
                                            TextView shown_ybzf, Correction& correction) {
  Logs& logs = gateway.logs;
  try {
    Settlement settlement(gateway, order, correction, Arming::kAsMessageGoesOut);
    logs.WriteTraceLog(u"【88881】", u"通过");
    logs.WriteTraceLog(u"【88882】", u"通过");
    logs.WriteTraceLog(u"【88883】", FormatNumText(RoundHalfEven(LeadingNumber(shown_ybzf), 4)));

    if (!settlement.RecheckIdentity() || !settlement.BuildMessage()) return std::nullopt;
    logs.WriteTraceLog(u"【88888】", u"通过");
    logs.WriteTraceLog(u"【88889】", u"通过");
    if (!settlement.Send()) return std::nullopt;
    logs.WriteTraceLog(u"【88890】", u"通过");
    gateway.steps.gblnSettled = true;

    settlement.StoreAnswer();
    const Text balance = FormatNumText(gateway.gtypFundSplitFinal.余额);
    logs.WriteTraceLog(u"【结算后账户余额1】：", balance);
    logs.WriteTraceLog(u"【结算后账户余额2】：", balance);

    Settled settled = settlement.CloseVisit();
    // Resets the other step flags to their defaults; gblnSettled alone is carried over.
    gateway.steps = {.gblnSettled = true};
    settlement.Conclude();
    return settled;
  } catch (...) {
    ReportSettlementError(gateway, u"门诊结算_YNZHYB_挂号", CurrentError());
    return std::nullopt;
  }
}

}  // namespace brellin::registration
