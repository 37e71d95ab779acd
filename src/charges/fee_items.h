#pragma once

#include "visit/pre_settlement.h"

namespace brellin::charges {

// Uploads a bill's fee rows (2204), but for those that cost nothing. An item without a mapping, or a herb
// without its cost, ends the run with a message and without a rollback.
bool UploadFeeRows(PreSettlement& run);

}  // namespace brellin::charges
