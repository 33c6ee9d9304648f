// SPDX-License-Identifier: MIT
// The dialog keyboard of the Windows target: the system's, plus the way to the
// date lists, which are not tab stops. F6 and Shift+F6 go round every control
// that can take the focus, as on our own layer, and keys on a focused spinner
// step its value.
#include <algorithm>
#include <vector>

#include "platform/windowing/windows.h"
#include "spinner.h"

namespace win16 {

namespace {

bool canTakeFocus(HWND control) {
  return IsWindowVisible(control) && IsWindowEnabled(control) &&
         (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) == 0;
}

// The next control after `from` in template order (the stacking order), round
// the end; null when none can take the focus.
HWND nextInRound(HWND dialog, HWND from, bool back) {
  std::vector<HWND> controls;
  for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) controls.push_back(c);
  const auto n = static_cast<std::ptrdiff_t>(controls.size());
  const std::ptrdiff_t at = std::find(controls.begin(), controls.end(), from) - controls.begin();
  for (std::ptrdiff_t k = 1; k <= n; ++k) {
    const std::ptrdiff_t i = ((at == n ? (back ? 0 : -1) : at) + (back ? n - k : k)) % n;
    if (canTakeFocus(controls[static_cast<std::size_t>(i)])) return controls[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

}  // namespace

BOOL isDialogMessage(HWND dialog, MSG* message) {
  const bool inDialog = message != nullptr && dialog != nullptr &&
                        (message->hwnd == dialog || IsChild(dialog, message->hwnd));
  if (!inDialog) return IsDialogMessageA(dialog, message);
  const HWND focus = GetFocus();
  const bool onSpinner = focus != nullptr && IsChild(dialog, focus) && isSpinner(focus);
  if (message->message == WM_KEYDOWN) {
    if (message->wParam == VK_F6) {
      const HWND from = focus != nullptr && IsChild(dialog, focus) ? focus : nullptr;
      const HWND next = nextInRound(dialog, from, GetKeyState(VK_SHIFT) < 0);
      if (next != nullptr) SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
      if (next != nullptr && isSpinner(next)) markValue(next);
      return TRUE;
    }
    if (onSpinner && spinnerKey(focus, message->wParam)) return TRUE;
  }
  if (message->message == WM_CHAR && onSpinner && message->wParam >= ' ' && message->wParam < 0x7F) {
    spinnerCharacter(focus, static_cast<char>(message->wParam));
    return TRUE;
  }
  return IsDialogMessageA(dialog, message);
}

}  // namespace win16
