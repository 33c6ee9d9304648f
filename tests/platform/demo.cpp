// SPDX-License-Identifier: MIT
// A tiny dialog program on the terminal screen, to try the layer by hand and for
// the terminal test: an edit field, a spinner, a default button that shows a
// message box, and a modal "About" box.
//
//   platform_demo            run it (Tab, F6, arrows, Enter, Esc, Alt+letters, mouse)
//   platform_demo --big      the same dialog, wider than 80 columns
//   platform_demo --throw    shows the dialog, then dies of an uncaught exception
//   platform_demo --abort    shows the dialog, then dies of SIGABRT
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/windowing/platform.h"
#include "platform/terminal/terminal_screen.h"

#include "message_loop.h"

namespace {

enum : int16_t { kName = 101, kCount = 102, kGreet = 103, kAbout = 104, kQuit = 105 };

// mainProc needs the instance to open the "ABOUT" template, so main sets this before it creates
// the dialog.
HINSTANCE hInst = 0;

BOOL CALLBACK aboutProc(HWND h, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  // The low four bits of a system command are reserved for the system, so they are masked off
  // before the comparison. The OK button and the close request both end the modal loop.
  if ((msg == WM_COMMAND && wParam == IDOK) || (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)) {
    EndDialog(h, 1);
    return TRUE;
  }
  return FALSE;
}

BOOL CALLBACK mainProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      // The list starts with "1" at the top, so Greet has a count to read even if the user never
      // touches the spinner.
      for (int i = 1; i <= 9; ++i) SendDlgItemMessage(h, kCount, LB_ADDSTRING, 0, std::to_string(i).c_str());
      return TRUE;
    case WM_COMMAND:
      // The low word of lParam is the window of the control that sent the command; zero means that
      // no control did.
      if (LOWORD(static_cast<DWORD>(lParam)) == 0) return FALSE;
      if (wParam == kGreet) {
        char name[32] = {};
        char count[4] = {};
        // The size holds the name to 31 characters and a terminator.
        GetDlgItemText(h, kName, name, sizeof name);
        // The spinner's value is the item at its top, not the selected one, so the top index is
        // fetched first and then its text.
        SendDlgItemMessage(h, kCount, LB_GETTEXT,
                           static_cast<WPARAM>(SendDlgItemMessage(h, kCount, LB_GETTOPINDEX, 0, 0L)), count);
        const std::string text = "Hello, " + std::string(name[0] != 0 ? name : "nobody") + ", " + count + " times!";
        MessageBox(h, text.c_str(), "Greeting", MB_ICONASTERISK);
      } else if (wParam == kAbout) {
        // The call returns only after aboutProc has ended the box; the main dialog is its owner.
        DialogBox(hInst, "ABOUT", h, aboutProc);
      } else if (wParam == kQuit) {
        // Quitting goes through WM_DESTROY below, which posts the quit message.
        DestroyWindow(h);
      }
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_CLOSE) return FALSE;
      // A close request leaves the window standing; main destroys it once the loop has ended.
      PostQuitMessage(0);
      return TRUE;
    case WM_DESTROY:
      PostQuitMessage(0);
      return FALSE;
    default:
      return FALSE;
  }
}

ResourceTable resources(bool big) {
  ResourceTable r;
  const int16_t w = big ? 300 : 160;
  // The order of the controls is the Tab order, and the mnemonic of "&Name:" goes to the edit
  // field behind it. The list has no WS_TABSTOP, so Tab passes it by.
  r.addDialog("MAIN", {"BORDLG", "Platform demo", "", 8, 20, 20, w, 90, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                       {
                           {-1, "STATIC", "&Name:", 8, 10, 30, 8, WS_VISIBLE | WS_GROUP},
                           {kName, "EDIT", "", 45, 8, 100, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP},
                           {-1, "STATIC", "Times:", 8, 28, 30, 8, WS_VISIBLE | WS_GROUP},
                           {kCount, "LISTBOX", "", 45, 26, 24, 15, WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
                           {-1, "STATIC", "F6 reaches the list; Up and Down step it.", 75, 28, 80, 16,
                            WS_VISIBLE | WS_GROUP},
                           {-1, "BorShade", "", 0, 50, w, 2, WS_VISIBLE | BSS_HDIP},
                           {kGreet, "BUTTON", "&Greet", 8, 60, 40, 15, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
                           {kAbout, "BUTTON", "&About...", 58, 60, 40, 15, WS_VISIBLE | WS_TABSTOP},
                           {kQuit, "BUTTON", "&Quit", 108, 60, 40, 15, WS_VISIBLE | WS_TABSTOP},
                       }});
  r.addDialog("ABOUT", {"BORDLG", "About", "", 8, 30, 10, 120, 70, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        {
                            {-1, "STATIC", "ICON", 10, 10, 18, 24, WS_VISIBLE | SS_ICON},
                            {-1, "STATIC", "A tiny dialog on our own windowing layer.", 40, 10, 70, 24,
                             WS_VISIBLE | SS_LEFT},
                            {IDOK, "BorBtn", "OK", 40, 40, 36, 24, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
                        }});
  IconResource icon;
  icon.width = icon.height = 8;
  // One character stands for one pixel, so there must be as many rows, and characters in each, as
  // the size set above: eight.
  icon.pixels = {"99999999", "9......9", "9.0000.9", "9.0..0.9", "9.0..0.9", "9.0000.9", "9......9", "99999999"};
  // The name has to match the text of the SS_ICON static in the "ABOUT" template.
  r.addIcon("ICON", icon);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string option = argc > 1 ? argv[1] : "";
  const bool big = option == "--big";
  platform::TerminalScreen screen;
  platform::TerminalScreen::openOrExit(screen, "platform_demo");
  platform::attachScreen(&screen);
  hInst = platform::createInstance(resources(big), "DEMO");

  const HINSTANCE lib = LoadLibrary("bwcc.dll");
  const HWND dlg = CreateDialog(hInst, "MAIN", 0, mainProc);
  ShowWindow(dlg, SW_SHOWNORMAL);
  UpdateWindow(dlg);
  if (option == "--throw") throw std::runtime_error("the demo fails on purpose");
  if (option == "--abort") std::raise(SIGABRT);
  const int code = platform_test::runLoop(dlg);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  FreeLibrary(lib);
  platform::attachScreen(nullptr);
  screen.close();
  return code;
}
