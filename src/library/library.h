#pragma once

#include <cstdint>
#include <memory>

#include "foundation/ports.h"
#include "foundation/text.h"
#include "plugin/plugin.h"

namespace brellin {

// Everything that the library remembers for one thread, behind its two faces. The ports must outlive it.
class Library {
 public:
  explicit Library(const Ports& ports);
  ~Library();

  // The kiosk's entry. Always leaves a complete answer in `OutXml`. Returns 1 when a transaction handler
  // ran, whatever its outcome, and 0 when none did.
  int16_t fRun(TextView TranCode, TextView InXml, Text& OutXml);

  // The HIS's entry.
  Plugin plugin();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace brellin
