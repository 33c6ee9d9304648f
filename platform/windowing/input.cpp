// Input: the screen's events turned into messages for the focus, the window
// under a click, or the window a close request goes to.
#include <algorithm>
#include <string>

#include "platform/windowing/platform.h"
#include "platform/windowing/state.h"

namespace platform::detail {

namespace {

// Where a close request from outside goes: the active window, else the
// front-most window that exists (one shown without activation, or hidden).
HWND closeTarget() {
  const State& s = state();
  if (s.active != 0) return s.active;
  return s.zorder.empty() ? 0 : s.zorder.front();
}

// Keys become WM_KEYDOWN / WM_SYSKEYDOWN for the focus; the character the key
// produces rides in the scan-code byte (bits 16-23) for TranslateMessage.
void postKey(const platform::InputEvent& e) {
  State& s = state();
  s.shift = e.shift;
  s.ctrl = e.ctrl;
  s.alt = e.alt;
  if (s.active == 0) setActive(successor(0));  // a window shown without activation takes the keys
  const HWND target = GetFocus();
  if (target == 0) return;
  char ch = e.ch;
  if (ch == 0 && !e.alt) {
    if (e.vk == VK_RETURN) ch = '\r';
    if (e.vk == VK_TAB) ch = '\t';
    if (e.vk == VK_ESCAPE) ch = 27;
    if (e.vk == VK_BACK) ch = 8;
  }
  if (e.ctrl && !e.alt && e.vk >= 'A' && e.vk <= 'Z') ch = static_cast<char>(e.vk - 'A' + 1);
  LPARAM lParam = 1 | (static_cast<LPARAM>(static_cast<unsigned char>(ch)) << 16);
  if (e.alt) lParam |= static_cast<LPARAM>(1) << 29;
  PostMessage(target, e.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(e.vk), lParam);
}

// Pasted text goes to the focus as characters, and only to one that takes them:
// a paste never presses a button or moves the focus.
void postText(const platform::InputEvent& e) {
  if (state().active == 0) setActive(successor(0));
  const HWND target = GetFocus();
  if (target == 0 || (SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) {
    beep();
    return;
  }
  PostMessage(target, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(e.ch)), 1);
}

// The top-level window at a cell, front first.
HWND windowAt(int x, int y) {
  for (HWND h : state().zorder) {
    Window* w = find(h);
    if (w != nullptr && w->visible && placedRect(*w).contains(x, y)) return h;
  }
  return 0;
}

// The child of `parent` at a cell: the earliest in template order (the top of
// the z-order) that is visible and not transparent.
HWND childAt(HWND parent, int x, int y) {
  for (HWND c : get(parent).children) {
    Window& w = get(c);
    if (!w.visible || w.cls->transparent) continue;
    if (screenRect(w).contains(x, y)) return c;
  }
  return 0;
}

void postClick(int x, int y) {
  const HWND top = windowAt(x, y);
  if (top == 0) return;
  Window& w = get(top);
  if ((w.style & WS_DISABLED) != 0) {
    beep();
    return;
  }
  if (state().active != top) setActive(top);
  const Rect outer = placedRect(w);
  if (y < clientRect(w).y) {  // the caption
    const Rect box = state().screen().units().closeBox;
    if ((w.style & WS_SYSMENU) != 0 && Rect{outer.x + box.x, outer.y + box.y, box.w, box.h}.contains(x, y)) {
      PostMessage(top, WM_NCLBUTTONDOWN, HTSYSMENU, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    return;
  }
  const HWND child = childAt(top, x, y);
  const HWND target = child != 0 ? child : top;
  if (child != 0 && (get(child).style & WS_DISABLED) != 0) return;
  const Rect r = screenRect(get(target));
  const LPARAM at = MAKELONG(static_cast<WORD>(x - r.x), static_cast<WORD>(y - r.y));
  PostMessage(target, WM_LBUTTONDOWN, 0, at);
  PostMessage(target, WM_LBUTTONUP, 0, at);
}

// A held button clicks again, but only on what repeats: a held push button
// must not fire twice.
constexpr int kRepeatDelay = 400;  // milliseconds to the first repeat
constexpr int kRepeatEvery = 60;   // and between repeats

void postRepeat(int x, int y) {
  const HWND top = windowAt(x, y);
  if (top == 0 || top != state().active || (get(top).style & WS_DISABLED) != 0) return;
  const HWND child = childAt(top, x, y);
  if (child == 0 || !get(child).cls->repeats || (get(child).style & WS_DISABLED) != 0) return;
  const Rect r = screenRect(get(child));
  const LPARAM at = MAKELONG(static_cast<WORD>(x - r.x), static_cast<WORD>(y - r.y));
  PostMessage(child, WM_LBUTTONDOWN, 0, at);
  PostMessage(child, WM_LBUTTONUP, 0, at);
}

}  // namespace

// Reads one input event and turns it into queued messages.
void pumpInput() {
  State& s = state();
  platform::redraw();
  Screen& screen = s.screen();
  const int wait = s.held ? static_cast<int>(std::max<int64_t>(0, s.nextRepeat - screen.now())) : -1;
  const platform::InputEvent e = screen.nextEvent(wait);
  using Kind = platform::InputEvent::Kind;
  using Button = platform::InputEvent::Button;
  switch (e.kind) {
    case Kind::Key:
      postKey(e);
      break;
    case Kind::Text:
      postText(e);
      break;
    case Kind::MouseDown:
      if (e.button != Button::Left) break;
      postClick(e.x, e.y);
      s.held = true;
      s.heldX = e.x;
      s.heldY = e.y;
      s.nextRepeat = screen.now() + kRepeatDelay;
      break;
    case Kind::MouseMove:
      s.heldX = e.x;
      s.heldY = e.y;
      break;
    case Kind::MouseUp:
      if (e.button == Button::Left) s.held = false;
      break;
    case Kind::Wheel:
      break;
    case Kind::Timeout:
      if (s.held) {
        postRepeat(s.heldX, s.heldY);
        s.nextRepeat = screen.now() + kRepeatEvery;
      }
      break;
    case Kind::Resize:
      break;  // the next wait redraws everything at the new size
    case Kind::Interrupt:
      if (closeTarget() != 0) PostMessage(closeTarget(), WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case Kind::End:
      // Nothing can answer a modal dialog any more: the quit ends its loop
      // (and every loop around it) as on Windows.
      if (s.modalStack.empty() && ++s.endsSeen == 1 && closeTarget() != 0) {
        PostMessage(closeTarget(), WM_SYSCOMMAND, SC_CLOSE, 0);
      } else {
        PostQuitMessage(0);
      }
      break;
  }
}

}  // namespace platform::detail

using namespace platform::detail;

int GetKeyState(int nVirtKey) {
  const State& s = state();
  const bool down = (nVirtKey == VK_SHIFT && s.shift) || (nVirtKey == VK_CONTROL && s.ctrl) ||
                    (nVirtKey == VK_MENU && s.alt);
  return down ? -128 : 0;
}
