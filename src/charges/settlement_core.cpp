/*
 * Settles one visit by taking a Settlement through its steps in order. A step that reports false
 * and an exception both give the caller an empty result, but only the exception is reported here.
 */
#include "charges/settlement_core.h"

namespace brellin::charges {

std::optional<Settled> 门诊结算_YNZHYB(Gateway& gateway, const SettlementOrder& order,
                                       Correction& correction) {
  try {
    Settlement settlement(gateway, order, correction, Arming::kBeforeExceptionRow);
    if (!settlement.RecheckIdentity() || !settlement.BuildMessage()) return std::nullopt;
    if (!settlement.Send()) return std::nullopt;
    settlement.StoreAnswer();
    Settled settled = settlement.CloseVisit();
    // An exception here still discards the settled result.
    settlement.Conclude();
    return settled;
  } catch (...) {
    ReportSettlementError(gateway, kSettlementRoutine, CurrentError());
    return std::nullopt;
  }
}

}  // namespace brellin::charges
