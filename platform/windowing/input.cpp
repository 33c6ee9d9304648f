// SPDX-License-Identifier: MIT
// Input: the screen's events turned into messages for the focus, the window
// under the mouse (or the one that has captured it), or the window a close
// request goes to; timers, which the wait for input runs.
#include <algorithm>
#include <cstdlib>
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

// A press soon after the last and near it is the second of a double click (a
// third starts over), by Windows' defaults: kDoubleClickMs, 4 pixels (the same cell).
bool doubleClick(int x, int y) {
  State& s = state();
  const int64_t now = s.screen().now();
  const int near = 4 * s.screen().units().border;
  State::Press& last = s.lastPress;
  const bool twice = !last.doubled && now - last.at <= kDoubleClickMs && std::abs(x - last.x) <= near && std::abs(y - last.y) <= near;
  last = {now, x, y, twice};
  return twice;
}

LPARAM pointIn(HWND target, int x, int y) {
  const Rect r = screenRect(get(target));
  return MAKELONG(static_cast<WORD>(x - r.x), static_cast<WORD>(y - r.y));
}

// The window a mouse event at (x, y) goes to: the capture, else the control
// under it (or the window, outside its controls); 0 for none or a disabled one.
HWND mouseTarget(int x, int y) {
  if (state().capture != 0) return state().capture;
  const HWND top = windowAt(x, y);
  if (top == 0 || (get(top).style & WS_DISABLED) != 0) return 0;
  const HWND child = childAt(top, x, y);
  if (child != 0 && (get(child).style & WS_DISABLED) != 0) return 0;
  return child != 0 ? child : top;
}

void mouseDown(int x, int y, WPARAM keys) {
  if (state().capture != 0) {
    PostMessage(state().capture, WM_LBUTTONDOWN, MK_LBUTTON | keys, pointIn(state().capture, x, y));
    return;
  }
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
    const bool onBox = (w.style & WS_SYSMENU) != 0 && Rect{outer.x + box.x, outer.y + box.y, box.w, box.h}.contains(x, y);
    PostMessage(top, WM_NCLBUTTONDOWN, onBox ? HTSYSMENU : HTCAPTION, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    return;
  }
  const HWND target = mouseTarget(x, y);
  if (target == 0) return;
  const bool twice = doubleClick(x, y) && get(target).cls->doubleClicks;
  PostMessage(target, twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON | keys, pointIn(target, x, y));
}

// The middle button goes to the control under it (a field pastes the primary
// selection there).
void middleDown(int x, int y) {
  const HWND top = windowAt(x, y);
  if (top == 0 || state().capture != 0 || (get(top).style & WS_DISABLED) != 0) return;
  if (state().active != top) setActive(top);
  const HWND child = childAt(top, x, y);
  if (child != 0 && (get(child).style & WS_DISABLED) == 0) PostMessage(child, WM_MBUTTONDOWN, MK_MBUTTON, pointIn(child, x, y));
}

// Moves matter only to a window that has the mouse.
void mouseMove(int x, int y, WPARAM keys) {
  if (const HWND c = state().capture) PostMessage(c, WM_MOUSEMOVE, MK_LBUTTON | keys, pointIn(c, x, y));
}

void mouseUp(int x, int y, WPARAM keys) {
  if (const HWND target = mouseTarget(x, y)) PostMessage(target, WM_LBUTTONUP, keys, pointIn(target, x, y));
}

// The wheel turns what is under the pointer.
void wheel(int x, int y, int steps) {
  const HWND target = mouseTarget(x, y);
  if (target == 0 || steps == 0) return;
  const int turn = std::clamp(steps, -256, 256) * WHEEL_DELTA;
  PostMessage(target, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<int16_t>(std::clamp(turn, -32768, 32767))),
              MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// How long input may keep the loop waiting: until the next timer is due.
int timerWait(const Screen& screen) {
  const auto& timers = state().timers;
  if (timers.empty()) return -1;
  int64_t due = timers.front().due;
  for (const Timer& t : timers) due = std::min(due, t.due);
  return static_cast<int>(std::clamp<int64_t>(due - screen.now(), 0, 1 << 30));
}

void postDueTimers(const Screen& screen) {
  const int64_t now = screen.now();
  for (Timer& t : state().timers) {
    if (t.due > now) continue;
    t.due = now + t.interval;
    PostMessage(t.window, WM_TIMER, static_cast<WPARAM>(t.id), 0);
  }
}

}  // namespace

// Reads one input event and turns it into queued messages.
void pumpInput() {
  State& s = state();
  Screen& screen = s.screen();
  if (!screen.inputPending()) platform::redraw();
  const platform::InputEvent e = screen.nextEvent(timerWait(screen));
  using Kind = platform::InputEvent::Kind;
  using Button = platform::InputEvent::Button;
  const WPARAM keys = (e.shift ? MK_SHIFT : 0) | (e.ctrl ? MK_CONTROL : 0);
  switch (e.kind) {
    case Kind::Key:
      s.lastPress = {};  // typing between two clicks makes them two single ones
      postKey(e);
      break;
    case Kind::Text:
      postText(e);
      break;
    case Kind::MouseDown:
      if (e.button == Button::Middle) middleDown(e.x, e.y);
      if (e.button == Button::Left) mouseDown(e.x, e.y, keys);
      break;
    case Kind::MouseMove:
      mouseMove(e.x, e.y, keys);
      break;
    case Kind::MouseUp:
      if (e.button == Button::Left) mouseUp(e.x, e.y, keys);
      break;
    case Kind::Wheel:
      wheel(e.x, e.y, e.wheel);
      break;
    case Kind::Accessible:
      performAccessible(e.request);
      break;
    case Kind::Timeout:
      break;  // a timer is due
    case Kind::Resize:
      break;  // the next wait redraws everything at the new size
    case Kind::Activated:
    case Kind::Deactivated:
      s.screenFocused = e.kind == Kind::Activated;  // the next frame shows it
      break;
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
  postDueTimers(screen);
}

}  // namespace platform::detail

using namespace platform::detail;

HWND SetCapture(HWND hWnd) {
  State& s = state();
  const HWND before = s.capture;
  s.capture = find(hWnd) != nullptr ? hWnd : 0;
  return before;
}

void ReleaseCapture() { state().capture = 0; }

HWND GetCapture() { return state().capture; }

UINT SetTimer(HWND hWnd, UINT nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  if (find(hWnd) == nullptr || lpTimerFunc != nullptr) return 0;
  State& s = state();
  KillTimer(hWnd, nIDEvent);
  const int interval = std::max<int>(1, uElapse);
  s.timers.push_back(Timer{hWnd, nIDEvent, interval, s.screen().now() + interval});
  return nIDEvent != 0 ? nIDEvent : 1;
}

BOOL KillTimer(HWND hWnd, UINT uIDEvent) {
  auto& ts = state().timers;
  const auto before = ts.size();
  ts.erase(std::remove_if(ts.begin(), ts.end(), [&](const Timer& t) { return t.window == hWnd && t.id == uIDEvent; }),
           ts.end());
  return ts.size() != before ? TRUE : FALSE;
}

int GetKeyState(int nVirtKey) {
  const State& s = state();
  const bool down = (nVirtKey == VK_SHIFT && s.shift) || (nVirtKey == VK_CONTROL && s.ctrl) ||
                    (nVirtKey == VK_MENU && s.alt);
  return down ? -128 : 0;
}
