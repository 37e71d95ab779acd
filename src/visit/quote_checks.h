// What a kiosk's settlement request is checked against: the quote that this thread made, and the HIS's own
// rows. Every amount in the request is a claim, refused before anything is written when it differs.
#pragma once

#include "foundation/text.h"
#include "gateway/gateway.h"
#include "visit/kiosk_payment.h"

namespace brellin {

// Refuses a payment that is not the one quoted, or that the advance payment no longer covers.
void CheckPaymentAgainstQuote(His& his, const Payment& payment, const Quote& quote, TextView quoted_czksfbz);

// The checks above go by the number that a text begins with. What is written to the HIS must be one
// throughout; only a payment of nothing may be empty.
void CheckAmountsAreNumbers(const Payment& payment);

// The patient has paid by the quote. A settlement whose insurance or account share differs from the quoted
// one cannot be booked as paid: the error log names it ("结算金额与预结算不一致"), and it is refused as a
// failed settlement, so that it is corrected.
void CheckSettledAsQuoted(Gateway& gateway, const Payment& payment, const Quote& quote,
                          const FundSplit& settled);

// How closely a self-paid total must match what was paid for it.
enum class SelfPaySum { kWithinTolerance, kExact };

// Refuses unless advance payment and channel together make the total.
void CheckSelfPayAddsUp(const Payment& payment, const Quote& quote, SelfPaySum sum);

}  // namespace brellin
