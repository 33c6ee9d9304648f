// SPDX-License-Identifier: MIT
// BORDLG: the dialog manager's own dialog, on the library's grey face; static
// texts and icons stand on the same face.
#include "chisel.h"
#include "classes.h"

namespace bwcc {

LRESULT CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      SetBkColor(reinterpret_cast<HDC>(wParam), kFace);
      return reinterpret_cast<LRESULT>(faceBrush());
    case WM_GETOBJECT:
      return accessibleObject(window, wParam, lParam, ROLE_SYSTEM_DIALOG);
    default:
      return DefDlgProcA(window, message, wParam, lParam);
  }
}

}  // namespace bwcc
