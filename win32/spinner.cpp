// SPDX-License-Identifier: MIT
#include "spinner.h"

#include <algorithm>
#include <cctype>

namespace win16 {

namespace {

LRESULT ask(HWND list, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(list, message, wParam, lParam);
}

void show(HWND spinner, LRESULT item) {
  const LRESULT last = ask(spinner, LB_GETCOUNT) - 1;
  ask(spinner, LB_SETTOPINDEX, static_cast<WPARAM>(std::clamp<LRESULT>(item, 0, last)));
  markValue(spinner);
}

}  // namespace

void markValue(HWND spinner) {
  ask(spinner, LB_SETCARETINDEX, static_cast<WPARAM>(ask(spinner, LB_GETTOPINDEX)), FALSE);
}

bool isSpinner(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpiA(name, "ListBox") != 0) return false;
  RECT client;
  GetClientRect(window, &client);
  const LRESULT item = ask(window, LB_GETITEMHEIGHT);
  return item > 0 && client.bottom < 2 * item;
}

void restoreBorder(HWND spinner) {
  const LONG_PTR extended = GetWindowLongPtrA(spinner, GWL_EXSTYLE);
  if ((extended & WS_EX_CLIENTEDGE) == 0) return;
  SetWindowLongPtrA(spinner, GWL_EXSTYLE, extended & ~WS_EX_CLIENTEDGE);
  SetWindowLongPtrA(spinner, GWL_STYLE, GetWindowLongPtrA(spinner, GWL_STYLE) | WS_BORDER);
  RECT box;
  GetWindowRect(spinner, &box);
  const int height = static_cast<int>(ask(spinner, LB_GETITEMHEIGHT)) + 2 * GetSystemMetrics(SM_CYBORDER);
  SetWindowPos(spinner, nullptr, 0, 0, box.right - box.left, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void fitWidestItem(HWND spinner) {
  HDC dc = GetDC(spinner);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(ask(spinner, WM_GETFONT)));
  LONG widest = 0;
  const LRESULT count = ask(spinner, LB_GETCOUNT);
  for (LRESULT item = 0; item < count; ++item) {
    char text[16] = {};
    if (ask(spinner, LB_GETTEXTLEN, static_cast<WPARAM>(item)) >= static_cast<LRESULT>(sizeof text)) continue;
    ask(spinner, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
    widest = std::max(widest, extent.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(spinner, dc);
  RECT client;
  GetClientRect(spinner, &client);
  // The list draws an item's text a little in from its left edge.
  const LONG missing = widest + 3 * GetSystemMetrics(SM_CXBORDER) - client.right;
  if (missing <= 0) return;
  RECT box;
  GetWindowRect(spinner, &box);
  MapWindowPoints(nullptr, GetParent(spinner), reinterpret_cast<POINT*>(&box), 2);
  SetWindowPos(spinner, nullptr, box.left - missing / 2, box.top, box.right - box.left + missing,
               box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool spinnerKey(HWND spinner, WPARAM key) {
  const LRESULT top = ask(spinner, LB_GETTOPINDEX);
  switch (key) {
    case VK_UP:
    case VK_PRIOR:  // a page is one item
      show(spinner, top - 1);
      return true;
    case VK_DOWN:
    case VK_NEXT:
      show(spinner, top + 1);
      return true;
    case VK_HOME:
      show(spinner, 0);
      return true;
    case VK_END:
      show(spinner, ask(spinner, LB_GETCOUNT) - 1);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
      return true;
    default:
      return false;
  }
}

void spinnerCharacter(HWND spinner, char character) {
  const LRESULT count = ask(spinner, LB_GETCOUNT);
  const LRESULT top = ask(spinner, LB_GETTOPINDEX);
  const int want = std::toupper(static_cast<unsigned char>(character));
  for (LRESULT k = 1; k <= count; ++k) {
    const LRESULT item = (top + k) % count;
    char text[16] = {};
    if (ask(spinner, LB_GETTEXTLEN, static_cast<WPARAM>(item)) >= static_cast<LRESULT>(sizeof text)) continue;
    ask(spinner, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
    if (std::toupper(static_cast<unsigned char>(text[0])) == want) {
      ask(spinner, LB_SETCURSEL, static_cast<WPARAM>(item));
      show(spinner, item);
      return;
    }
  }
}

}  // namespace win16
