#include "windows/adapters/desktop_dialogs.h"

#include "windows/base/wide.h"

namespace brellin::win {

int32_t DesktopDialogs::Show(TextView text, int32_t style, TextView title) {
  return MessageBoxW(GetActiveWindow(), Wide(Text(text)), Wide(Text(title)), style);
}

void DesktopDialogs::SetBusyPointer(bool busy) {
  if (busy) {
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    if (!hosts_pointer_) hosts_pointer_ = previous;
  } else if (hosts_pointer_) {
    SetCursor(*hosts_pointer_);
    hosts_pointer_.reset();
  }
}

void DesktopDialogs::PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // It is meant for the host's own loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace brellin::win
