#pragma once

#include <cstdint>

#include "gateway/gateway.h"

namespace brellin {

enum class Credential { kCard, kVoucher };

struct IdentifiedPatient {
  int32_t id = 0;
  double platform_balance = 0;
};

// Has the platform read the credential (1191), asks who holds it, finds or creates that patient in the HIS,
// and stores what the settlements will need in 自助机智慧医保数据.
IdentifiedPatient IdentifyInsured(Gateway& gateway, Credential credential);

}  // namespace brellin
