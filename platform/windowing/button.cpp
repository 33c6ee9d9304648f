// SPDX-License-Identifier: MIT
// Push buttons and group boxes ("BUTTON"), and the control library's "BorBtn".
#include "platform/windowing/controls.h"

namespace platform::detail {

namespace {

struct ButtonData : ControlData {
  bool pressed = false;   // drawn pushed in
  bool tracking = false;  // the mouse went down on it and has not come up
};

DWORD kind(HWND h) { return get(h).style & kButtonTypeMask; }

bool isPush(HWND h) { return kind(h) == BS_PUSHBUTTON || kind(h) == BS_DEFPUSHBUTTON; }

bool inside(HWND h, LPARAM at) {
  const Rect& r = get(h).rect;
  return Rect{0, 0, r.w, r.h}.contains(static_cast<int16_t>(LOWORD(static_cast<DWORD>(at))),
                                       static_cast<int16_t>(HIWORD(static_cast<DWORD>(at))));
}

void stopTracking(HWND h) {
  ButtonData& d = dataOf<ButtonData>(h);
  if (d.tracking && GetCapture() == h) ReleaseCapture();
  d.tracking = d.pressed = false;
}

LRESULT buttonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      get(h).data = std::make_unique<ButtonData>();
      return 0;
    case WM_GETDLGCODE:
      if (!isPush(h)) return DLGC_STATIC;
      return DLGC_BUTTON | (kind(h) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    // As on Windows: the button takes the mouse, shows itself pushed while the
    // pointer is over it, and clicks when the button comes up over it.
    case WM_LBUTTONDOWN:
      if (!isPush(h)) return 0;
      setDialogFocus(h);
      if (find(h) == nullptr) return 0;
      SetCapture(h);
      dataOf<ButtonData>(h).tracking = dataOf<ButtonData>(h).pressed = true;
      return 0;
    case WM_MOUSEMOVE:
      if (isPush(h) && dataOf<ButtonData>(h).tracking) dataOf<ButtonData>(h).pressed = inside(h, lParam);
      return 0;
    case WM_LBUTTONUP: {
      if (!isPush(h) || !dataOf<ButtonData>(h).tracking) return 0;
      stopTracking(h);
      if (inside(h, lParam)) notifyParent(h, BN_CLICKED);  // the button may be gone afterwards
      return 0;
    }
    case WM_KEYDOWN:
      if (isPush(h) && wParam == VK_SPACE) notifyParent(h, BN_CLICKED);
      return 0;
    case WM_KILLFOCUS:
      stopTracking(h);
      return 0;
    case BM_SETSTYLE:
      get(h).style = (get(h).style & ~kButtonTypeMask) | (wParam & kButtonTypeMask);
      return 0;
    case BM_GETSTATE:
      return dataOf<ButtonData>(h).pressed ? 4 : 0;
    case BM_SETSTATE:
      dataOf<ButtonData>(h).pressed = wParam != 0;
      return 0;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

void paintButton(HWND h, PaintContext& ctx) {
  const Window& w = get(h);
  if (!isPush(h)) {
    ctx.painter.groupBox(ctx.rect, Label::parse(ansiToUtf8(w.text)));
    return;
  }
  ButtonLook look;
  look.focused = ctx.focused;
  look.isDefault = kind(h) == BS_DEFPUSHBUTTON;  // the dialog manager keeps it so
  look.pressed = dataOf<ButtonData>(h).pressed;
  look.enabled = (w.style & WS_DISABLED) == 0;
  ctx.painter.pushButton(ctx.rect, Label::parse(ansiToUtf8(w.text)), look);
}

bool framedButton(DWORD style) { return (style & kButtonTypeMask) == BS_GROUPBOX; }

}  // namespace

WindowClass buttonClass() {
  WindowClass c;
  c.name = "BUTTON";
  c.proc = buttonProc;
  c.paint = paintButton;
  c.framed = framedButton;
  return c;
}

WindowClass borBtnClass() {
  WindowClass c = buttonClass();
  c.name = BORBTN_CLASS;
  return c;
}

}  // namespace platform::detail
