// The HIS's side of paying bills at the kiosk. It runs in the handler's transaction and catches nothing.
#pragma once

#include <cstdint>

#include "charges/bills.h"
#include "foundation/text.h"
#include "gateway/gateway.h"
#include "visit/kiosk_payment.h"

namespace brellin::charges {

struct ChargeSettleIn : Payment {
  Text jysm;
  Text sjh;

  // Required of the kiosk, but never trusted or used.
  Text ysje;
  Text paytime;
  Text ybrc;
  Text ybzf;
};

// The default is that nothing was paid through a channel.
struct Channel {
  Text payment_text;
  int32_t 卡类别ID = 0;
};

// What is not paid through the channel.
struct Shares {
  double advance = 0;
  double insurance = 0;
  Text strAdvance{};  // The settlement's fund summary.
};

// Turns each priced bill into a charged one, and flags those of the outpatient pharmacy for dispensing.
void ChargeBills(His& his, const Bills& bills, TextView sjh);

void RecordPayments(Gateway& gateway, const ChargeSettleIn& in, const Channel& channel, const Shares& shares);

}  // namespace brellin::charges
