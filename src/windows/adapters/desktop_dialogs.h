#pragma once

#include <windows.h>

#include <optional>

#include "foundation/ports.h"

namespace brellin::win {

class DesktopDialogs final : public Dialogs {
 public:
  int32_t Show(TextView text, int32_t style, TextView title) override;
  void SetBusyPointer(bool busy) override;
  void PumpMessages() override;

 private:
  // Set while the busy pointer shows. A touch screen's host may have no pointer, which is a null.
  std::optional<HCURSOR> hosts_pointer_;
};

}  // namespace brellin::win
