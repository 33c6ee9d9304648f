// SPDX-License-Identifier: MIT
// A one-button dialog in a desktop window that opens a message box over
// itself at once, for the Wayland test: the box must be the dialog's child
// without anyone pressing a key (a compositor's virtual keyboards are what
// SDL 2.26 is least sure of). Closing the box closes the program.
#include <cstdio>

#include "platform/desktop/sdl_screen.h"
#include "platform/windowing/dialog_units.h"
#include "platform/windowing/platform.h"

#include "message_loop.h"

namespace {

constexpr UINT kGreet = WM_USER + 1;

BOOL CALLBACK mainProc(HWND h, UINT msg, WPARAM, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      PostMessage(h, kGreet, 0, 0);
      return TRUE;
    case kGreet:
      MessageBox(h, "Hello from the window demo.", "Greeting", MB_ICONASTERISK);
      PostQuitMessage(0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int main() {
  ResourceTable r;
  // Larger than the box: a window shows what fits in the dialog's frame.
  const DialogTemplate t{"BORDLG", "Window demo", "", 8, 20, 20, 160, 100, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                         {{IDOK, "BUTTON", "&OK", 60, 70, 40, 15, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}}};
  r.addDialog("MAIN", t);
  const platform::Rect size = platform::windowRect(platform::pixelUnits(), 0, 0, t.cx, t.cy);
  platform::SdlScreen screen(size.w, size.h, 1);
  if (!screen.open("Window demo", nullptr)) {
    std::fprintf(stderr, "window_demo: %s\n", screen.error().c_str());
    return 2;
  }
  platform::attachScreen(&screen);
  const HINSTANCE inst = platform::createInstance(r, "DEMO");
  const HINSTANCE lib = LoadLibrary("bwcc.dll");
  const HWND dlg = CreateDialog(inst, "MAIN", 0, mainProc);
  ShowWindow(dlg, SW_SHOWNORMAL);
  UpdateWindow(dlg);
  const int code = platform_test::runLoop(dlg);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  FreeLibrary(lib);
  platform::attachScreen(nullptr);
  screen.close();
  return code;
}
