// Finds a patient's id in the HIS. Each lookup refuses when nobody matches, and takes any one of several.
#pragma once

#include <cstdint>

#include "foundation/his.h"
#include "foundation/text.h"

namespace brellin {

// A number that begins with a letter is a receipt's. Any other is a medical card's or, failing that, an
// outpatient number.
int32_t FindByReceiptOrCard(His& his, TextView number);

int32_t FindByIdentityCard(His& his, TextView number);
int32_t FindByOutpatientNumber(His& his, TextView number);
int32_t FindByNameAndPhone(His& his, TextView name, TextView phone);

}  // namespace brellin
