// SPDX-License-Identifier: MIT
// The window table: creating and destroying windows, parent and owner, showing,
// enabling, activation and focus, window texts.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/windowing/state.h"

namespace platform::detail {

// The table owns the Window, so the pointer lasts only until that window is destroyed. Any message
// handler may do that, which is why callers look a handle up again after SendMessage.
Window* find(HWND h) {
  if (h == 0) return nullptr;
  auto& ws = state().windows;
  const auto it = ws.find(h);
  return it == ws.end() ? nullptr : it->second.get();
}

// For handles that must exist: an unknown one throws instead of giving null.
Window& get(HWND h) {
  Window* w = find(h);
  if (w == nullptr) throw std::logic_error("no window with handle " + std::to_string(h));
  return *w;
}

// Follows parents, not owners, so an owned dialog is its own top level. An unknown handle gives 0.
HWND topLevelOf(HWND h) {
  Window* w = find(h);
  while (w != nullptr && w->parent != 0) w = find(w->parent);
  return w == nullptr ? 0 : w->handle;
}

// True at any depth, but a window is not its own child.
bool isChildOf(HWND parent, HWND child) {
  Window* w = find(child);
  while (w != nullptr && w->parent != 0) {
    if (w->parent == parent) return true;
    w = find(w->parent);
  }
  return false;
}

HWND createWindow(const std::shared_ptr<const WindowClass>& cls, HINSTANCE instance, HWND parent,
                  HWND owner, int id, DWORD style, const std::string& text, Rect rect, Rect duRect) {
  State& s = state();
  // Handles run from 0x0100 to 0xFFFF, which is 0xFF00 values. Stopping at 0xFE00 windows ensures
  // that the search below finds a free one, even after the 16-bit handle wraps to 0 and climbs
  // back to 0x0100.
  if (s.windows.size() >= 0xFE00) return 0;
  HWND h = s.nextHandle;
  while (h < 0x0100 || s.windows.count(h) != 0) h = static_cast<HWND>(h + 1);
  s.nextHandle = static_cast<HWND>(h + 1);

  auto w = std::make_unique<Window>();
  w->handle = h;
  w->cls = cls;
  w->instance = instance;
  w->parent = parent;
  w->owner = owner;
  w->id = id;
  // Visibility is held back until WM_CREATE has succeeded, and is then applied from the style
  // argument.
  w->style = style & ~WS_VISIBLE;
  w->text = text;
  w->rect = rect;
  w->duRect = duRect;
  // The window enters the table and its parent's list or the z-order before WM_CREATE, so that the
  // handler can already use the handle.
  s.windows[h] = std::move(w);
  if (parent != 0) {
    get(parent).children.push_back(h);
  } else {
    s.zorder.push_back(h);  // behind the others until shown
  }
  // A result of -1 refuses the creation, and DestroyWindow undoes the links made above.
  if (SendMessage(h, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(h);
    return 0;
  }
  if ((style & WS_VISIBLE) != 0) {
    // A child is only marked visible, with no WM_SHOWWINDOW. A top-level window goes through
    // ShowWindow, which can also activate it.
    if (parent != 0) {
      get(h).visible = true;
      get(h).style |= WS_VISIBLE;
    } else {
      ShowWindow(h, SW_SHOWNORMAL);
    }
  }
  return h;
}

void beep() { state().screen().bell(); }

// The parent gets the control's id in wParam, and in lParam the control's handle (low half) and
// the code (high half).
LRESULT notifyParent(HWND control, WORD code) {
  Window* w = find(control);
  if (w == nullptr || w->parent == 0) return 0;
  return SendMessage(w->parent, WM_COMMAND, static_cast<WPARAM>(w->id), MAKELONG(control, code));
}

// --- Geometry -------------------------------------------------------------

Rect placedRect(const Window& top) {
  // Only the result is clamped; top.rect keeps the requested place. A window wider or higher than
  // the screen lands at 0.
  const Screen& scr = state().screen();
  Rect r = top.rect;
  r.x = std::clamp(r.x, 0, std::max(0, scr.width() - r.w));
  // The screen's margin stays free below the window where both fit.
  const int reserve = r.h + scr.marginBelow() <= scr.height() ? scr.marginBelow() : 0;
  // With a screen height of 25, a margin of 2 and a window 10 high, y = 20 becomes 25 - 2 - 10 =
  // 13.
  r.y = std::clamp(r.y, 0, std::max(0, scr.height() - reserve - r.h));
  return r;
}

Rect clientRect(const Window& top) { return platform::clientRect(state().screen().units(), placedRect(top)); }

// A child's rect is relative to the client area of a top-level parent, but to the whole rect of a
// parent that is itself a child, hence the recursion.
Rect screenRect(const Window& w) {
  if (w.parent == 0) return placedRect(w);
  const Window& parent = get(w.parent);
  const Rect origin = parent.parent == 0 ? clientRect(parent) : screenRect(parent);
  return {origin.x + w.rect.x, origin.y + w.rect.y, w.rect.w, w.rect.h};
}

// --- Activation and focus --------------------------------------------------

namespace {

void bringToFront(HWND h) {
  auto& z = state().zorder;
  z.erase(std::remove(z.begin(), z.end(), h), z.end());
  z.insert(z.begin(), h);
  // Windows owned by h stay in front of it.
  std::vector<HWND> owned;
  // Handles are gathered first because the recursive calls reorder z while it would be walked.
  for (HWND o : z) {
    if (o != h && find(o) != nullptr && get(o).owner == h && get(o).visible) owned.push_back(o);
  }
  // Going from back to front leaves the owned windows in their former order, the front-most one in
  // front again.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) bringToFront(*it);
}

void sendFocusChange(HWND from, HWND to) {
  if (from == to) return;
  // The loser hears first. Its handler may destroy the other window, so `to` is looked up only
  // afterwards.
  if (from != 0 && find(from) != nullptr) SendMessage(from, WM_KILLFOCUS, to, 0);
  if (to != 0 && find(to) != nullptr) SendMessage(to, WM_SETFOCUS, from, 0);
}

}  // namespace

// The next window to activate when `leaving` goes: its owner if it can take
// input, else the front-most visible enabled window.
HWND successor(HWND leaving) {
  Window* w = find(leaving);
  if (w != nullptr && w->owner != 0) {
    Window* o = find(w->owner);
    if (o != nullptr && o->visible && (o->style & WS_DISABLED) == 0) return o->handle;
  }
  for (HWND h : state().zorder) {
    if (h == leaving) continue;
    Window* c = find(h);
    if (c != nullptr && c->visible && !c->destroying && (c->style & WS_DISABLED) == 0) return h;
  }
  return 0;
}

// A focusChild of 0 means that the top-level window itself has the focus. This only records the
// choice; the callers send the focus messages.
void setFocusChild(Window& top, HWND child) {
  if (top.focusChild == child) return;
  top.focusChild = child;
  if (top.cls->dialog && !top.destroying) showDefaultButton(top.handle);
}

void setActive(HWND h) {
  State& s = state();
  if (h != 0 && find(h) == nullptr) return;
  // Activating the active window again only raises it and sends no messages.
  if (s.active == h) {
    if (h != 0) bringToFront(h);
    return;
  }
  // GetFocus derives its answer from s.active, so the old focus must be read before that changes.
  const HWND oldFocus = GetFocus();
  const HWND old = s.active;
  s.active = h;
  if (old != 0 && find(old) != nullptr) SendMessage(old, WM_ACTIVATE, 0, MAKELONG(h, 0));
  if (h != 0) {
    bringToFront(h);
    SendMessage(h, WM_ACTIVATE, 1, MAKELONG(old, 0));
  }
  // The new focus is read after the WM_ACTIVATE messages, because their handlers may have moved
  // it.
  sendFocusChange(oldFocus, GetFocus());
}

}  // namespace platform::detail

using namespace platform::detail;
using platform::Rect;

// Focus is not stored globally: it is the active window's focusChild, or that window itself if the
// child is unset or gone.
HWND GetFocus() {
  Window* a = find(state().active);
  if (a == nullptr) return 0;
  if (a->focusChild != 0 && find(a->focusChild) != nullptr) return a->focusChild;
  return a->handle;
}

HWND SetFocus(HWND hWnd) {
  const HWND old = GetFocus();
  if (hWnd == 0) {
    if (Window* a = find(state().active)) setFocusChild(*a, 0);
    sendFocusChange(old, 0);
    return old;
  }
  Window* w = find(hWnd);
  if (w == nullptr || (w->style & WS_DISABLED) != 0) return 0;
  Window& top = get(topLevelOf(hWnd));
  if ((top.style & WS_DISABLED) != 0) return 0;
  // The choice is kept even if the top-level window is hidden, and takes effect when that window
  // is activated.
  setFocusChild(top, hWnd == top.handle ? 0 : hWnd);
  if (top.visible && state().active != top.handle) {
    setActive(top.handle);  // delivers the focus change itself
  } else if (state().active == top.handle) {
    sendFocusChange(old, hWnd);
  }
  return old;
}

HWND GetActiveWindow() { return state().active; }

BOOL IsWindow(HWND hWnd) { return find(hWnd) != nullptr ? TRUE : FALSE; }

// Every window up to the top level must be visible; one hidden parent hides all below it.
BOOL IsWindowVisible(HWND hWnd) {
  for (Window* w = find(hWnd); w != nullptr; w = find(w->parent)) {
    if (!w->visible) return FALSE;
    if (w->parent == 0) return TRUE;
  }
  return FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
  Window* w = find(hWnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  Window* w = find(hWnd);
  if (w == nullptr) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) != 0 ? TRUE : FALSE;
  // Nothing to do if the state already matches, so WM_ENABLE is sent only on a real change.
  if ((bEnable != 0) == (wasDisabled == FALSE)) return wasDisabled;
  if (bEnable != 0) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // A child that is disabled while focused gives the focus back to its top-level window.
    if (GetFocus() == hWnd && w->parent != 0) SetFocus(0);
  }
  SendMessage(hWnd, WM_ENABLE, bEnable != 0 ? 1 : 0, 0);
  return wasDisabled;
}

HWND GetParent(HWND hWnd) {
  Window* w = find(hWnd);
  if (w == nullptr) return 0;
  return w->parent != 0 ? w->parent : w->owner;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  Window* w = find(hWnd);
  if (w == nullptr) return FALSE;
  const BOOL wasVisible = w->visible ? TRUE : FALSE;
  if (nCmdShow == SW_HIDE) {
    if (!w->visible) return wasVisible;
    w->visible = false;
    w->style &= ~WS_VISIBLE;
    SendMessage(hWnd, WM_SHOWWINDOW, 0, 0);
    if (w->parent == 0 && state().active == hWnd) setActive(successor(hWnd));
    if (w->parent != 0 && GetFocus() == hWnd) SetFocus(0);
    return wasVisible;
  }
  if (!w->visible) {
    w->visible = true;
    w->style |= WS_VISIBLE;
    SendMessage(hWnd, WM_SHOWWINDOW, 1, 0);
  }
  const bool activate = nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWNA &&
                        nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_MINIMIZE;
  if (find(hWnd) != nullptr && get(hWnd).parent == 0) {
    if (activate && (get(hWnd).style & WS_DISABLED) == 0) {
      setActive(hWnd);
    } else if (state().active == 0) {
      bringToFront(hWnd);
    }
  }
  return wasVisible;
}

void UpdateWindow(HWND hWnd) {
  if (find(hWnd) != nullptr) platform::redraw();
}

BOOL DestroyWindow(HWND hWnd) {
  Window* w = find(hWnd);
  if (w == nullptr || w->destroying) return FALSE;
  State& s = state();
  // Makes a nested DestroyWindow from a handler return FALSE, and keeps successor from choosing
  // this window from the z-order.
  w->destroying = true;
  // Owned windows go first, as on Windows.
  std::vector<HWND> owned;
  // Collected first, since each destruction erases entries from the map being walked.
  for (const auto& [h, o] : s.windows) {
    if (o->owner == hWnd && o->parent == 0) owned.push_back(h);
  }
  for (HWND o : owned) DestroyWindow(o);

  if (find(hWnd) == nullptr) return TRUE;
  if (get(hWnd).parent == 0 && s.active == hWnd) {
    get(hWnd).visible = false;
    // Activation moves on before WM_DESTROY, while the window can still receive its WM_ACTIVATE
    // and WM_KILLFOCUS.
    setActive(successor(hWnd));
  }
  // The parent hears WM_DESTROY before its children do, so its handler can still reach its
  // controls.
  SendMessage(hWnd, WM_DESTROY, 0, 0);
  if (find(hWnd) == nullptr) return TRUE;
  // A copy, because each child removes itself from the parent's list as it goes.
  const std::vector<HWND> children = get(hWnd).children;
  for (HWND c : children) DestroyWindow(c);

  Window* gone = find(hWnd);
  if (gone == nullptr) return TRUE;
  if (gone->parent != 0) {
    if (Window* p = find(gone->parent)) {
      p->children.erase(std::remove(p->children.begin(), p->children.end(), hWnd), p->children.end());
      if (p->focusChild == hWnd) setFocusChild(*p, 0);
    }
  }
  // Everything that names the handle is cleared before the entry is erased. Handles are reused, so
  // a leftover timer or capture could otherwise reach a later window.
  s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), hWnd), s.zorder.end());
  if (s.active == hWnd) s.active = 0;
  if (s.capture == hWnd) s.capture = 0;
  std::erase_if(s.timers, [&](const Timer& t) { return t.window == hWnd; });
  for (const auto& [h, o] : s.windows) {
    if (o->owner == hWnd) o->owner = 0;
  }
  s.windows.erase(hWnd);
  return TRUE;
}

// --- Texts -----------------------------------------------------------------

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
  // Emptied up front, so the caller has a valid string even if the window does not exist.
  if (lpString != nullptr && nMaxCount > 0) lpString[0] = '\0';
  if (find(hWnd) == nullptr) return 0;
  return static_cast<int>(SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(std::max(0, nMaxCount)), lpString));
}

void SetWindowText(HWND hWnd, LPCSTR lpString) {
  if (find(hWnd) != nullptr) SendMessage(hWnd, WM_SETTEXT, 0, lpString != nullptr ? lpString : "");
}

int GetWindowTextLength(HWND hWnd) {
  return find(hWnd) == nullptr ? 0 : static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}
