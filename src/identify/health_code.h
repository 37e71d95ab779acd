#pragma once

#include <cstdint>

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

// Asks the province's service whose health code was scanned, and finds that identity card in the HIS.
int32_t IdentifyByHealthCode(Gateway& gateway, TextView scanned);

// One element. Its value is escaped; its name loses its blanks and cannot close the tag.
Text MakeXmlNode(TextView name, TextView value);

}  // namespace brellin
