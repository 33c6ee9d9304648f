// SPDX-License-Identifier: MIT
// BorBtn: a push button with a raised bevel, a black frame when it is the
// default, and a dotted focus rectangle. A click (mouse, Space or BM_CLICK)
// reaches the parent as WM_COMMAND with the button's number and BN_CLICKED.
#include "chisel.h"
#include "classes.h"

namespace bwcc {

namespace {

constexpr LONG_PTR kPressed = 1;   // drawn pushed in
constexpr LONG_PTR kTracking = 2;  // the mouse went down on it and has not come up
constexpr LONG_PTR kSpace = 4;     // Space went down on it

LONG_PTR state(HWND w) { return GetWindowLongPtrA(w, kButtonState); }
void setState(HWND w, LONG_PTR s) {
  if (s != state(w)) InvalidateRect(w, nullptr, FALSE);
  SetWindowLongPtrA(w, kButtonState, s);
}

bool isDefault(HWND w) { return (GetWindowLongA(w, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON; }

void click(HWND w) {
  SendMessageA(GetParent(w), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(w), BN_CLICKED),
               reinterpret_cast<LPARAM>(w));
}

void paint(HWND w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  RECT box;
  GetClientRect(w, &box);
  FillRect(dc, &box, faceBrush());
  const bool pressed = (state(w) & kPressed) != 0;
  const bool framed = isDefault(w) || GetFocus() == w;
  if (framed) {
    const int outline = isDefault(w) ? look::kDefaultButtonOutline : look::kButtonOutline;
    drawEdge(dc, box, kFrame, outline, kFrame, outline);
    InflateRect(&box, -outline, -outline);
  }
  if (pressed) {
    drawEdge(dc, box, kShadow, look::kPressedShadow, kFace, 0);
  } else {
    drawEdge(dc, box, kLight, look::kButtonLight, kShadow, look::kButtonShadow);
  }

  char text[64] = {};
  GetWindowTextA(w, text, sizeof text);
  HFONT font = reinterpret_cast<HFONT>(GetWindowLongPtrA(w, kButtonFont));
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, IsWindowEnabled(w) ? kFrame : kShadow);
  RECT label = box;
  if (pressed) OffsetRect(&label, look::kPressedShift, look::kPressedShift);
  DrawTextA(dc, text, -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (GetFocus() == w) {
    RECT extent = label;
    DrawTextA(dc, text, -1, &extent, DT_CALCRECT | DT_SINGLELINE);
    const int dx = ((label.right - label.left) - (extent.right - extent.left)) / 2;
    const int dy = ((label.bottom - label.top) - (extent.bottom - extent.top)) / 2;
    OffsetRect(&extent, dx, dy);
    InflateRect(&extent, 2, 1);
    DrawFocusRect(dc, &extent);
  }
  if (old) SelectObject(dc, old);
  EndPaint(w, &ps);
}

bool inside(HWND w, LPARAM lParam) {
  RECT box;
  GetClientRect(w, &box);
  const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return PtInRect(&box, p) != 0;
}

}  // namespace

LRESULT CALLBACK buttonProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(w);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      // The focused button is the one Enter presses, as with the system's buttons.
      return DLGC_BUTTON |
             (isDefault(w) || GetFocus() == w ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
      SetWindowLongA(w, GWL_STYLE, (GetWindowLongA(w, GWL_STYLE) & ~0xFL) | (wParam & 0xF));
      if (lParam) InvalidateRect(w, nullptr, FALSE);
      return 0;
    case BM_CLICK:
      click(w);
      return 0;
    case BM_GETSTATE:
      return (state(w) & kPressed ? BST_PUSHED : 0) | (GetFocus() == w ? BST_FOCUS : 0);
    case WM_SETFONT:
      SetWindowLongPtrA(w, kButtonFont, static_cast<LONG_PTR>(wParam));
      if (lParam) InvalidateRect(w, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrA(w, kButtonFont);
    case WM_GETOBJECT:
      return accessibleObject(w, wParam, lParam, ROLE_SYSTEM_PUSHBUTTON);
    case WM_SETTEXT:
    case WM_ENABLE: {
      const LRESULT r = DefWindowProcA(w, message, wParam, lParam);
      InvalidateRect(w, nullptr, FALSE);
      return r;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (message == WM_KILLFOCUS) setState(w, 0);
      InvalidateRect(w, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(w);
      SetFocus(w);
      setState(w, kPressed | kTracking);
      return 0;
    case WM_MOUSEMOVE:
      if (state(w) & kTracking) setState(w, kTracking | (inside(w, lParam) ? kPressed : 0));
      return 0;
    case WM_LBUTTONUP: {
      const LONG_PTR was = state(w);
      if (!(was & kTracking)) return 0;
      setState(w, 0);
      ReleaseCapture();
      if (inside(w, lParam)) click(w);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (state(w) & kTracking) setState(w, 0);
      return 0;
    case WM_KEYDOWN:
      if (wParam != VK_SPACE) return DefWindowProcA(w, message, wParam, lParam);
      if (!(state(w) & kTracking)) setState(w, kPressed | kSpace);
      return 0;
    case WM_KEYUP:
      if (wParam != VK_SPACE) return DefWindowProcA(w, message, wParam, lParam);
      if (state(w) & kSpace) {
        setState(w, 0);
        click(w);
      }
      return 0;
    default:
      return DefWindowProcA(w, message, wParam, lParam);
  }
}

}  // namespace bwcc
