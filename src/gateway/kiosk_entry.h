// The way of every kiosk request: connection, request document, kiosk log, dispatch.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

// The handler finds the request in `gobjXML`, leaves its whole answer in its argument and returns 1.
struct KioskTransaction {
  TextView code;
  std::function<int16_t(Text& OutXml)> handler;
};

// Always leaves an answer in `OutXml`. Returns the handler's result, or 0 when no handler answered.
int16_t qvfRun(Gateway& gateway, std::span<const KioskTransaction> transactions, TextView TranCode,
               TextView InXml, Text& OutXml);

}  // namespace brellin
