#include "gateway/held_dialogs.h"

namespace brellin {

int32_t HeldDialogs::Show(TextView text, int32_t style, TextView title) {
  if (!held_) return screen_.Show(text, style, title);
  kept_.push_back({Text(text), style, Text(title)});
  return kOk;
}

void HeldDialogs::Release() noexcept {
  held_ = false;
  std::vector<Box> boxes;
  boxes.swap(kept_);
  for (const Box& box : boxes) {
    try {
      screen_.Show(box.text, box.style, box.title);
    } catch (...) {
      // The person is told as much as can be told; the settlement has been let go already.
    }
  }
}

}  // namespace brellin
