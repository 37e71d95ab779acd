// The messages that register, settle or correct a visit are also kept in the HIS.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

// One message's entry, filed under `gtypCallKey`.
class CallLogEntry {
 public:
  CallLogEntry(Gateway& gateway, TextView infno) : gateway_(gateway), infno_(infno) {}

  // Called before the message goes out and again with its answer, both times under one number. Does nothing
  // for other transactions, and never raises: the call goes on without its row.
  void SaveInsureCallLog(TextView request, TextView answer);

 private:
  Gateway& gateway_;
  TextView infno_;
  std::optional<int32_t> 序号_;
};

}  // namespace brellin
