// Between a kiosk's pre-settlement and its settlement the patient pays. What registrations and bills do alike
// around that payment is here.
#pragma once

#include <functional>

#include "foundation/text.h"
#include "foundation/value.h"
#include "gateway/gateway.h"
#include "gateway/kiosk_answer.h"
#include "visit/correction.h"

namespace brellin {

// Two amounts that differ by no more than this are the same.
inline constexpr double kAmountTolerance = 0.001;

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

// Refuses a payment that is not the one quoted, or that the advance payment no longer covers.
void CheckPaymentAgainstQuote(His& his, const Payment& payment, const Quote& quote, TextView quoted_czksfbz);

// The checks above go by the number that a text begins with. What is written to the HIS must be one
// throughout; only a payment of nothing may be empty.
void CheckAmountsAreNumbers(const Payment& payment);

// The patient has paid by the quote. A settlement whose insurance or account share differs from the quoted
// one cannot be booked as paid: the error log names it, and it is refused as a failed settlement, so that
// it is corrected.
void CheckSettledAsQuoted(Gateway& gateway, const Payment& payment, const Quote& quote,
                          const FundSplit& settled);

// Refuses unless advance payment and channel together are within `tolerance` of the total.
void CheckSelfPayAddsUp(const Payment& payment, const Quote& quote, double tolerance);

[[noreturn]] void RefusePaymentType(const Payment& payment);
[[noreturn]] void RefuseUninitialisedCardType();
[[noreturn]] void RefuseFailedPreSettlement();
[[noreturn]] void RefuseFailedSettlement();

// The server's time as the settlement answers give it.
Text SettlementTime(His& his);

// A kiosk's last pre-settlement, for as long as it may be settled: once, and for its own patient.
class PendingSettlement {
 public:
  // Called when a pre-settlement starts, and when it has succeeded.
  void Close() { open_ = false; }
  void Open(const Gateway& gateway, TextView patid);

  // An insured settlement also needs the platform's visit to be the one that was pre-settled.
  bool Allows(const Gateway& gateway, const Payment& payment, const Quote& quote) const;

  // Runs `write` in one transaction. If anything fails, the commit included, the HIS is rolled back, the
  // platform is corrected as far as `correction` is armed, and the error is raised again.
  void Settle(Gateway& gateway, Correction& correction, const std::function<void()>& write);

 private:
  bool open_ = false;
  Text patid_;
  Text mdtrt_id_;
};

}  // namespace brellin
