// SPDX-License-Identifier: MIT
// A program's modeless loop, as the platform tests and the demo programs run it.
#pragma once

#include "platform/windowing/windows.h"

namespace platform_test {

// Messages for `dlg` until the quit message; its exit code.
inline int runLoop(HWND dlg) {
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    if (!IsDialogMessage(dlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return msg.wParam;
}

}  // namespace platform_test
