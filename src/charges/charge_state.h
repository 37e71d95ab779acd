// What the bills' pre-settlement leaves on the thread for their settlement.
#pragma once

#include "foundation/text.h"
#include "gateway/visit_state.h"
#include "visit/kiosk_payment.h"

namespace brellin {

struct ChargePreIn {
  Text patid;
  Text cfxhhj;  // Bill numbers, separated by commas.
  Text czksfbz;
  Text zfjsbz;
  Text ybrc;
};

struct ChargePreOut : Quote {
  Text sjh;  // The id of the row in 门诊处方预算.
};

struct ChargeState {
  VisitSteps steps;  // The plugin's pre-settlements use these too.
  ChargePreIn gtypChargePreIn;
  ChargePreOut gtypChargePreOut;
  PendingSettlement pending;

  // The platform visit that the HIS desk's last successful ClinicPreSwap opened: ClinicSwap settles no other.
  Text desk_mdtrt_id;
};

}  // namespace brellin
