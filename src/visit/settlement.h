// The steps that settle the pre-settled visit in the visit record. The two settlement cores take them in the
// order in which they stand here. All HIS writes go into the caller's transaction.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/decimal.h"
#include "foundation/json.h"
#include "foundation/text.h"
#include "gateway/gateway.h"
#include "visit/correction.h"

namespace brellin {

struct SettlementOrder {
  int32_t lng结帐ID;
  Currency cur个帐支付;  // Sent as the most that the personal account may pay.
  int16_t intInsure;
  Text strAdvance{};  // From the HIS: "id,id,...|..." when one settlement covers several of its own.
};

// What a core hands back when the platform has settled and the HIS has the records.
struct Settled {
  FundSplit funds;
  Text summary;  // Such as 统筹支付|30.2||个人帐户|5.
};

// When the core arms the correction; correction.h says why the two cores differ.
enum class Arming { kBeforeExceptionRow, kAsMessageGoesOut };

class Settlement {
 public:
  Settlement(Gateway& gateway, const SettlementOrder& order, Correction& correction, Arming arming);

  // 1192, with one second chance. False when the platform does not know the credential any more.
  bool RecheckIdentity();

  // Builds 2207. False when there is no header.
  bool BuildMessage();

  // Sends 2207, after an exception row that stays in the HIS until Conclude, and arms the correction on the
  // way. When it is not accepted, the correction stays armed unless the platform's own refusal is the reason;
  // the guard sends it.
  bool Send();

  // Stores the answer, and reads `gtypFundSplitFinal` from it. Raises for an answer that the HIS cannot book:
  // one without its settlement id, or with a fund below 0.
  void StoreAnswer();

  // Writes the reconciliation row and the settlement records, and closes the visit in the HIS and here.
  Settled CloseVisit();

  void Conclude();

 private:
  void ArmCorrection();
  void SaveExceptionRow(TextView setl_id, TextView status, TextView caption);

  Gateway& gateway_;
  const SettlementOrder& order_;
  Correction& correction_;
  Arming arming_;
  std::vector<int32_t> settlement_ids_;
  CallLogKey visit_;
  Text msgid_;
  Json setlinfo_;
};

// A core's answer to an error: the caller's transaction is restarted, and the report waits for the
// correction, if one is armed. The guard then abandons the settlement.
void ReportSettlementError(Gateway& gateway, TextView routine, const Error& error);

}  // namespace brellin
