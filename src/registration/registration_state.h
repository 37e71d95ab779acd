// What a registration's pre-settlement leaves on the thread for its settlement.
#pragma once

#include "foundation/text.h"
#include "visit/kiosk_payment.h"

namespace brellin {

struct RegPreIn {
  Text patid;

  // The department and the doctor as the kiosk shows them; the schedule has its own.
  Text ksdm;
  Text ksmc;
  Text ysdm;
  Text ysxm;

  Text hm;   // The schedule.
  Text sj;   // The day.
  Text sjd;  // The period of the day, or empty. Its characters 10 to 17 are a time, "HH:mm:ss".
  Text czksfbz;
  Text zfjsbz;
  Text yyxh;  // A reservation's number; empty for a new registration.
  Text price;
};

struct RegPreOut : Quote {
  // Of a new registration: the schedule, the locked number and its clinic record.
  Text hm;
  Text hx;
  Text jlid;

  // Of a reservation.
  Text ghxh;
};

struct RegistrationState {
  RegPreIn gtypRegPreIn;
  RegPreOut gtypRegPreOut;
  PendingSettlement pending;
};

}  // namespace brellin
