// SPDX-License-Identifier: MIT
// The modeless dialog as a Windows user meets it: a top-level window with the
// program's icon on the taskbar and in Alt+Tab, and spinners that show their
// whole value.
#include "platform/windowing/windows.h"
#include "spinner.h"

namespace win16 {

namespace {

// Shared icons: the system keeps them, so nothing frees them with the window.
void setIcon(HWND dialog, HMODULE instance, WPARAM which, int width, int height) {
  const HANDLE icon = LoadImageA(instance, "ICON_1", IMAGE_ICON, GetSystemMetrics(width),
                                 GetSystemMetrics(height), LR_SHARED);
  if (icon != nullptr) SendMessageA(dialog, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
}

}  // namespace

HWND createDialog(HMODULE instance, LPCSTR name, HWND owner, DLGPROC procedure) {
  HWND dialog = CreateDialogParamA(instance, name, owner, procedure, 0);
  if (dialog == nullptr) return nullptr;
  setIcon(dialog, instance, ICON_BIG, SM_CXICON, SM_CYICON);
  setIcon(dialog, instance, ICON_SMALL, SM_CXSMICON, SM_CYSMICON);
  for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (isSpinner(c)) {
      restoreBorder(c);
      fitWidestItem(c);
    }
  }
  return dialog;
}

}  // namespace win16
