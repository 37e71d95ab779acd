// What a registration costs. Only items that the insurance has a mapping for become fee rows.
#pragma once

#include "foundation/record_set.h"
#include "foundation/text.h"
#include "gateway/gateway.h"
#include "registration/registration_state.h"

namespace brellin::registration {

// The open fee of the patient's reservation. Refuses when there is no such reservation.
Text ReservationFee(His& his, const RegPreIn& in);

// The reservation's own rows, or rows priced from the schedule for the patient's fee category. Refuses when
// there are none.
RecordSet LoadFeeRows(Gateway& gateway, const RegPreIn& in, TextView 费别);

// Who orders a registration that names no doctor.
Text DefaultDoctorName(const Gateway& gateway);

}  // namespace brellin::registration
