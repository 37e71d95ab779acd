// The screen of one thread, which a settlement can ask to wait.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ports.h"
#include "foundation/text.h"

namespace brellin {

// Passes every box on to the screen, except while it is held: then it keeps the boxes, answers them with OK,
// and shows them in their order when it is released. A kiosk program can be ended at any box, so a box must
// not wait while the platform may hold a settlement that the HIS will not keep.
class HeldDialogs final : public Dialogs {
 public:
  static constexpr int32_t kOk = 1;

  explicit HeldDialogs(Dialogs& screen) : screen_(screen) {}

  int32_t Show(TextView text, int32_t style, TextView title) override;
  void SetBusyPointer(bool busy) override { screen_.SetBusyPointer(busy); }
  void PumpMessages() override { screen_.PumpMessages(); }

  void Hold() { held_ = true; }
  bool held() const { return held_; }

  // Shows what was kept. A box that fails to show does not stop the others.
  void Release() noexcept;

 private:
  struct Box {
    Text text;
    int32_t style;
    Text title;
  };

  Dialogs& screen_;
  bool held_ = false;
  std::vector<Box> kept_;
};

}  // namespace brellin
