// SPDX-License-Identifier: MIT
// What the Windows target adds to the main dialog it creates, read back at the
// screen's dpi with Windows' own fonts: ICON_1 as the window's large and small
// icon, every spinner showing its widest values whole, and the focus rectangle
// of a spinner reached and stepped by the keys on its value.
//
//   zelto_dialog_window.exe DPI     (run with the prefix set to DPI)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>

#include "ui/main_dialog.h"
#include "ui/resources/resources.h"
#include "ui/shell.h"

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok    " : "FAILED", what.c_str());
  if (!ok) ++failures;
}

// Dark pixels of a w x h bitmap: how many, and the leftmost column (-1 if none).
struct Ink {
  int count = 0;
  int left = -1;
};

Ink inkOf(HDC dc, int w, int h) {
  Ink ink;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const COLORREF p = GetPixel(dc, x, y);
      if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 128) {
        ++ink.count;
        if (ink.left < 0) ink.left = x;
      }
    }
  }
  return ink;
}

// A bitmap of w x h for drawing into, white.
struct Canvas {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  Canvas(HDC like, int w, int h)
      : dc(CreateCompatibleDC(like)), bitmap(CreateCompatibleBitmap(like, w, h)), old(SelectObject(dc, bitmap)) {
    RECT all{0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

// The value `text` shown on `list`: the item's visible text rectangle (inside
// the list's client area, after the margin the list draws it at) must hold the
// text's extent, and the list must show every pixel of the text.
void checkValue(HWND list, const char* name, const char* text) {
  const LRESULT item = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  if (item < 0) return;
  SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(item), 0);
  RECT client, itemRect, visible;
  GetClientRect(list, &client);
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&itemRect));
  IntersectRect(&visible, &client, &itemRect);

  HDC screen = GetDC(list);
  const HFONT font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
  SIZE extent{};
  Ink shown, whole;
  {
    Canvas c(screen, client.right, client.bottom);
    SendMessageA(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(c.dc), PRF_CLIENT | PRF_ERASEBKGND);
    shown = inkOf(c.dc, client.right, client.bottom);
  }
  {
    const int w = 4 * (client.right + 8);
    const int h = 4 * (client.bottom + 8);
    Canvas c(screen, w, h);
    SelectObject(c.dc, font);
    SetBkMode(c.dc, TRANSPARENT);
    GetTextExtentPoint32A(c.dc, text, static_cast<int>(std::strlen(text)), &extent);
    TextOutA(c.dc, 0, 0, text, static_cast<int>(std::strlen(text)));
    whole = inkOf(c.dc, w, h);
  }
  ReleaseDC(list, screen);

  const int margin = shown.left - whole.left;
  const int room = visible.right - visible.left - margin;
  char what[200];
  std::snprintf(what, sizeof what, "%s \"%s\": %ld x %ld of text in %d x %ld, %d of %d pixels shown", name, text,
                extent.cx, extent.cy, room, visible.bottom - visible.top, shown.count, whole.count);
  check(shown.left >= 0 && extent.cx <= room && extent.cy <= visible.bottom - visible.top &&
            shown.count == whole.count,
        what);
}

// A key as the message loop hands it to the dialog's keyboard handling.
void press(HWND dialog, WPARAM key) {
  MSG message{GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
  IsDialogMessage(dialog, &message);
}

// F6 from the code field reaches Month, then Day; Down steps Day. After each
// key the list's focus rectangle (its caret) is on the value.
void checkFocusMark(HWND dialog) {
  ShowWindow(dialog, SW_SHOW);
  // Values away from the lists' caret item, which is their first.
  for (const int list : {IDC_MONTH, IDC_DAY}) SendDlgItemMessageA(dialog, list, LB_SETTOPINDEX, 5, 0);
  SetFocus(GetDlgItem(dialog, IDC_CODE));
  const struct {
    WPARAM key;
    int focus;
    const char* name;
  } steps[] = {{VK_F6, IDC_MONTH, "F6"}, {VK_F6, IDC_DAY, "F6"}, {VK_DOWN, IDC_DAY, "Down"}};
  for (const auto& step : steps) {
    press(dialog, step.key);
    const HWND focus = GetFocus();
    const LRESULT top = SendMessageA(focus, LB_GETTOPINDEX, 0, 0);
    const LRESULT caret = SendMessageA(focus, LB_GETCARETINDEX, 0, 0);
    check(GetDlgCtrlID(focus) == step.focus && caret == top,
          std::string(step.name) + ": focus on " + std::to_string(GetDlgCtrlID(focus)) + ", value item " +
              std::to_string(top) + ", focus rectangle on item " + std::to_string(caret));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int dpi = argc > 1 ? std::atoi(argv[1]) : 96;
  // A program that declares no DPI awareness is told 96 dpi and stretched, on
  // Windows and in Wine since 9; this one carries zelto.exe's manifest, which
  // declares it (checked below), so that it sees the screen's density as zelto.exe does.
  HDC screen = GetDC(nullptr);
  const int seen = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (seen != dpi) {
    std::printf("the screen has %d dpi, not %d\n", seen, dpi);
    return 2;
  }

  HMODULE instance = GetModuleHandleA(nullptr);
  HMODULE library = LoadLibraryA("bwcc.dll");
  hInst = instance;
  const FARPROC procedure = MakeProcInstance(reinterpret_cast<FARPROC>(MAINWNDPROC), hInst);
  HWND dialog = CreateDialog(hInst, "DIALOG_1", 0, reinterpret_cast<DLGPROC>(procedure));
  if (library == nullptr || dialog == nullptr) {
    std::printf("no main dialog\n");
    return 2;
  }

  // zelto.exe's manifest: drawn at the screen's dpi, not stretched from 96.
  const auto awareness = GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext());
  check(awareness == DPI_AWARENESS_PER_MONITOR_AWARE || awareness == DPI_AWARENESS_SYSTEM_AWARE,
        "aware of the dpi (" + std::to_string(static_cast<int>(awareness)) + ")");

  // Windows' metrics: "MS Sans Serif" 8 gives 6 x 13 base units at 96 dpi. A
  // bitmap face, its largest size near 8 points is reached at 144 dpi.
  RECT units{0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  const long wantX = dpi == 96 ? 6 : dpi == 120 ? 8 : 9;
  const long wantY = dpi == 96 ? 13 : dpi == 120 ? 16 : 20;
  check(units.right == wantX && units.bottom == wantY,
        "base units " + std::to_string(units.right) + " x " + std::to_string(units.bottom));

  for (const auto& [which, width, name] : {std::tuple{ICON_BIG, SM_CXICON, "large"},
                                           std::tuple{ICON_SMALL, SM_CXSMICON, "small"}}) {
    const auto shown = reinterpret_cast<HANDLE>(SendMessageA(dialog, WM_GETICON, which, 0));
    const HANDLE icon1 = LoadImageA(instance, "ICON_1", IMAGE_ICON, GetSystemMetrics(width),
                                    GetSystemMetrics(width), LR_SHARED);
    check(shown != nullptr && shown == icon1, std::string("ICON_1 is the ") + name + " icon");
  }

  for (const auto& [id, name] : {std::pair{IDC_MONTH, "Month"}, std::pair{IDC_DAY, "Day"}, std::pair{IDC_YEAR, "Year"}}) {
    for (const char* text : {"12", "31", "99"}) checkValue(GetDlgItem(dialog, id), name, text);
  }

  checkFocusMark(dialog);

  DestroyWindow(dialog);
  FreeProcInstance(procedure);
  FreeLibrary(library);
  std::printf("%d dpi: %d failed\n", dpi, failures);
  return failures == 0 ? 0 : 1;
}
