// Between a kiosk's pre-settlement and its settlement the patient pays. What registrations and bills do alike
// around that payment is here; the checks of a payment against its quote are in quote_checks.h, and the road
// that a settlement takes is in settlement_guard.h.
#pragma once

#include <functional>
#include <optional>

#include "foundation/text.h"
#include "foundation/value.h"
#include "gateway/gateway.h"
#include "gateway/kiosk_answer.h"
#include "visit/settlement.h"

namespace brellin {

// The amounts of a pre-settlement's answer, as texts: the settlement compares and quotes them as they were
// sent.
struct Quote {
  // From zje to ybcc, in the order of the answer.
  AnswerTags Tags() const;

  Text zje;     // The total.
  Text zfje;    // What the insurance leaves to the patient.
  Text ybzf;    // What the insurance pays; "0" sends the settlement down the self-pay road.
  Text zhzf;    // The part of zfje that the advance payment covers.
  Text ysje;    // The rest, which the kiosk collects.
  Text bz;      // The kind of settlement.
  Text ybzhzf;  // The personal account's part of ybzf.
  Text ybcc;    // The fund summary.
  AnswerTags funds;
};

void QuoteSelfPay(Quote& quote, TextView zfje);

// Needs `zje`; takes the rest from `gtypFundSplit`. `format` writes the amounts.
void QuoteInsured(Quote& quote, const Gateway& gateway, TextView summary, Text (*format)(double));

// The patient's outpatient advance payment; 0 without a balance row. Raises for an unknown patient.
Value AdvanceBalance(His& his, TextView patid);

// What the two settlement requests have in common.
struct Payment {
  bool IsInsured(const Quote& quote) const { return zfjsbz == u"0" && quote.ybzf != u"0"; }

  Text patid;
  Text zje;
  Text paytype;
  Text paymoney;
  Text paylsh;
  Text czksfbz;
  Text zfjsbz;
};

// Signs in, takes the patient's identity from the card reading, and runs `core`. Nothing when the sign-in
// fails or the core hands up no settlement.
std::optional<Settled> SettleWithPlatform(Gateway& gateway, TextView patid,
                                          const std::function<std::optional<Settled>()>& core);

[[noreturn]] void RefusePaymentType(const Payment& payment);
[[noreturn]] void RefuseUninitialisedCardType();
[[noreturn]] void RefuseFailedPreSettlement();
[[noreturn]] void RefuseFailedSettlement();

// The server's time as the settlement answers give it.
Text SettlementTime(His& his);

// A kiosk's last pre-settlement, for as long as it may be settled: once, and for its own patient.
class PendingSettlement {
 public:
  // Called when a pre-settlement starts, and when it has been settled or corrected.
  void Close() { open_ = false; }
  void Open(const Gateway& gateway, TextView patid);

  // An insured settlement also needs the platform's visit to be the one that was pre-settled.
  bool Allows(const Gateway& gateway, const Payment& payment, const Quote& quote) const;

 private:
  bool open_ = false;
  Text patid_;
  Text mdtrt_id_;
};

}  // namespace brellin
