// The window system: the window table, activation and focus, messages and the
// queue, input events turned into messages, and the composition of frames.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/cell_screen.h"
#include "platform/state.h"

namespace platform::detail {

namespace {

// The screen until a real one is attached: draws nothing, has no input, and
// answers every message box with its default button.
class HeadlessScreen : public CellScreen {
 public:
  int width() const override { return 80; }
  int height() const override { return 24; }
  InputEvent nextEvent() override { return {}; }
  bool answerMessageBox(const MessageBoxRecord&, int& answer) override {
    // Leaves the choice to the message box code, so a box shown with no real screen never waits
    // for a key.
    answer = 0;  // 0: the box's default button
    return true;
  }

 protected:
  void present(const Canvas&, int, int) override {}
};

HeadlessScreen headless;

}  // namespace

State& state() {
  static State s;
  if (s.screen == nullptr) {
    // Set before the registrations, so that a call back into state() from them finds a screen and
    // does not register again. Later calls see a non-null screen too, which keeps this a one-time
    // step.
    s.screen = &headless;
    registerBuiltinClasses();
    registerLibraries();
  }
  return s;
}

// The lookup to use whenever a handle may be stale; null for 0 and for windows already destroyed.
// Since a message handler can destroy windows, callers look handles up again after a send.
Window* find(HWND h) {
  if (h == 0) return nullptr;
  auto& ws = state().windows;
  const auto it = ws.find(h);
  return it == ws.end() ? nullptr : it->second.get();
}

// For handles that must exist; a missing window is a programming error and throws.
Window& get(HWND h) {
  Window* w = find(h);
  if (w == nullptr) throw std::logic_error("no window with handle " + std::to_string(h));
  return *w;
}

HWND topLevelOf(HWND h) {
  Window* w = find(h);
  while (w != nullptr && w->parent != 0) w = find(w->parent);
  return w == nullptr ? 0 : w->handle;
}

// True at any depth below `parent`, but not for the window itself; owned windows do not count, as
// only parent links are followed.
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
  // Keeps the search for a free handle below finite: the table is refused further windows while
  // handles are still left. Values under 0x0100 are not given out.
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
  // Every window starts hidden, whatever was asked for, so that WM_CREATE runs before it shows and
  // ShowWindow() sees a real change and sends WM_SHOWWINDOW.
  w->style = style & ~WS_VISIBLE;
  w->text = text;
  w->rect = rect;
  w->duRect = duRect;
  s.windows[h] = std::move(w);
  if (parent != 0) {
    get(parent).children.push_back(h);
  } else {
    s.zorder.push_back(h);  // behind the others until shown
  }
  // The window is already in the table, so its procedure can use the handle during WM_CREATE. An
  // answer of -1 refuses creation, and the caller gets 0.
  if (SendMessage(h, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(h);
    return 0;
  }
  if ((style & WS_VISIBLE) != 0) {
    if (parent != 0) {
      get(h).visible = true;
      get(h).style |= WS_VISIBLE;
    } else {
      ShowWindow(h, SW_SHOWNORMAL);
    }
  }
  return h;
}

void beep() { state().screen->bell(); }

// Reports a control's event as WM_COMMAND: id in wParam, the control's handle in the low word of
// lParam and the notification code in the high word. A window without a parent has no one to tell
// and yields 0.
LRESULT notifyParent(HWND control, WORD code) {
  Window* w = find(control);
  if (w == nullptr || w->parent == 0) return 0;
  return SendMessage(w->parent, WM_COMMAND, static_cast<WPARAM>(w->id), MAKELONG(control, code));
}

// --- Geometry -------------------------------------------------------------

Rect placedRect(const Window& top) {
  const Screen& scr = *state().screen;
  Rect r = top.rect;
  // Moves the window onto the screen without changing its stored rect. On 80 columns a window 30
  // wide at x = 60 is placed at 50; one 100 wide is placed at 0 and runs off the right edge. The
  // inner max keeps the upper bound from falling below the lower one, which clamp() does not
  // allow.
  r.x = std::clamp(r.x, 0, std::max(0, scr.width() - r.w));
  r.y = std::clamp(r.y, 0, std::max(0, scr.height() - r.h));
  return r;
}

Rect clientRect(const Window& top) { return platform::clientRect(state().screen->units(), placedRect(top)); }

Rect screenRect(const Window& w) {
  if (w.parent == 0) return placedRect(w);
  const Window& parent = get(w.parent);
  // A direct child is placed relative to its window's client area, inside the frame; deeper
  // children have no frame around them and count from their parent's own corner.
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
  for (HWND o : z) {
    if (o != h && find(o) != nullptr && get(o).owner == h && get(o).visible) owned.push_back(o);
  }
  // Each call puts its window at the very front, so going backwards keeps the owned windows'
  // order. With h owning A and B and A in front, B is raised first, then A, giving A, B, h. The
  // recursion carries along windows owned by those in turn.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) bringToFront(*it);
}

void sendFocusChange(HWND from, HWND to) {
  if (from == to) return;
  if (from != 0 && find(from) != nullptr) SendMessage(from, WM_KILLFOCUS, to, 0);
  // Looked up only now, because the WM_KILLFOCUS handler may have destroyed the window that was to
  // get the focus.
  if (to != 0 && find(to) != nullptr) SendMessage(to, WM_SETFOCUS, from, 0);
}

}  // namespace

// The next window to activate when `leaving` goes: its owner if it can take
// input, else the front-most visible enabled window.
HWND successor(HWND leaving) {
  Window* w = find(leaving);
  // Closing a dialog thus returns to the window that opened it, even if another lies further
  // forward. A hidden or disabled owner is passed over.
  if (w != nullptr && w->owner != 0) {
    Window* o = find(w->owner);
    if (o != nullptr && o->visible && (o->style & WS_DISABLED) == 0) return o->handle;
  }
  for (HWND h : state().zorder) {
    // With `leaving` 0 nothing is left out, so successor(0) simply picks the front-most usable
    // window, as postKey() does.
    if (h == leaving) continue;
    Window* c = find(h);
    if (c != nullptr && c->visible && !c->destroying && (c->style & WS_DISABLED) == 0) return h;
  }
  return 0;
}

namespace {

// Where a close request from outside goes: the active window, else the
// front-most window that exists (one shown without activation, or hidden).
HWND closeTarget() {
  const State& s = state();
  if (s.active != 0) return s.active;
  return s.zorder.empty() ? 0 : s.zorder.front();
}

}  // namespace

// Changes the active window and sends the messages that go with it: deactivation to the old one,
// activation to the new one, then the focus change. Zero leaves no window active; an unknown
// handle is ignored.
void setActive(HWND h) {
  State& s = state();
  if (h != 0 && find(h) == nullptr) return;
  if (s.active == h) {
    if (h != 0) bringToFront(h);
    return;
  }
  // Must be read before s.active changes, since GetFocus() derives the focus from the active
  // window.
  const HWND oldFocus = GetFocus();
  const HWND old = s.active;
  s.active = h;
  if (old != 0 && find(old) != nullptr) SendMessage(old, WM_ACTIVATE, 0, MAKELONG(h, 0));
  if (h != 0) {
    bringToFront(h);
    SendMessage(h, WM_ACTIVATE, 1, MAKELONG(old, 0));
  }
  // The focus is asked for again because a WM_ACTIVATE handler may have moved it; if it ended up
  // where it was, nothing is sent.
  sendFocusChange(oldFocus, GetFocus());
}

}  // namespace platform::detail

using namespace platform::detail;
using platform::Rect;

// The focus is not stored by itself: it is the active window's remembered child, or the window
// itself when it has none or that child is gone. Each window so keeps its own focus while another
// is active.
HWND GetFocus() {
  Window* a = find(state().active);
  if (a == nullptr) return 0;
  if (a->focusChild != 0 && find(a->focusChild) != nullptr) return a->focusChild;
  return a->handle;
}

HWND SetFocus(HWND hWnd) {
  const HWND old = GetFocus();
  if (hWnd == 0) {
    if (Window* a = find(state().active)) a->focusChild = 0;
    sendFocusChange(old, 0);
    return old;
  }
  Window* w = find(hWnd);
  if (w == nullptr || (w->style & WS_DISABLED) != 0) return 0;
  Window& top = get(topLevelOf(hWnd));
  if ((top.style & WS_DISABLED) != 0) return 0;
  // Remembered even if the window is hidden or not active; it takes effect when the window is next
  // activated. The window itself is stored as 0.
  top.focusChild = hWnd == top.handle ? 0 : hWnd;
  if (top.visible && state().active != top.handle) {
    setActive(top.handle);  // delivers the focus change itself
  } else if (state().active == top.handle) {
    sendFocusChange(old, hWnd);
  }
  return old;
}

HWND GetActiveWindow() { return state().active; }

BOOL IsWindow(HWND hWnd) { return find(hWnd) != nullptr ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hWnd) {
  // A child is visible only if every window above it is, up to the top-level one.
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
  // Nothing to change, so no WM_ENABLE is sent. As everywhere here, the result tells whether the
  // window was disabled before the call.
  if ((bEnable != 0) == (wasDisabled == FALSE)) return wasDisabled;
  if (bEnable != 0) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // A disabled control must not go on receiving keys; the focus falls back to its top-level
    // window.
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
  w->showCommand = nCmdShow;
  if (nCmdShow == SW_HIDE) {
    // Hiding a hidden window sends no message, though the show command above is recorded even so.
    if (!w->visible) return wasVisible;
    w->visible = false;
    w->style &= ~WS_VISIBLE;
    SendMessage(hWnd, WM_SHOWWINDOW, 0, 0);
    if (w->parent == 0 && state().active == hWnd) setActive(successor(hWnd));
    if (w->parent != 0 && GetFocus() == hWnd) SetFocus(0);
    return wasVisible;
  }
  if (!w->visible) {
    // The flag and the style bit are changed together, and before the message, so the handler sees
    // the new state.
    w->visible = true;
    w->style |= WS_VISIBLE;
    SendMessage(hWnd, WM_SHOWWINDOW, 1, 0);
  }
  const bool activate = nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWNA &&
                        nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_MINIMIZE;
  // The WM_SHOWWINDOW handler may have destroyed the window, hence the new lookup. Children are
  // never activated.
  if (find(hWnd) != nullptr && get(hWnd).parent == 0) {
    if (activate && (get(hWnd).style & WS_DISABLED) == 0) {
      setActive(hWnd);
    } else if (state().active == 0) {
      // Shown without activation, the window comes to the front only when none is active;
      // otherwise it would cover the one in use.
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
  // Guards against a second call for the same window, such as DestroyWindow() from its own
  // WM_DESTROY handler, and keeps successor() from choosing it.
  w->destroying = true;
  // Owned windows go first, as on Windows.
  std::vector<HWND> owned;
  // Handles are collected first because each DestroyWindow() erases from the map being walked.
  for (const auto& [h, o] : s.windows) {
    if (o->owner == hWnd && o->parent == 0) owned.push_back(h);
  }
  for (HWND o : owned) DestroyWindow(o);

  if (find(hWnd) == nullptr) return TRUE;
  if (get(hWnd).parent == 0 && s.active == hWnd) {
    get(hWnd).visible = false;
    // Activation moves on before WM_DESTROY, so the successor is already active when the handler
    // runs.
    setActive(successor(hWnd));
  }
  SendMessage(hWnd, WM_DESTROY, 0, 0);
  if (find(hWnd) == nullptr) return TRUE;
  // A copy, since each child removes itself from the parent's list as it goes. Children get
  // WM_DESTROY after their parent.
  const std::vector<HWND> children = get(hWnd).children;
  for (HWND c : children) DestroyWindow(c);

  Window* gone = find(hWnd);
  if (gone == nullptr) return TRUE;
  if (gone->parent != 0) {
    if (Window* p = find(gone->parent)) {
      p->children.erase(std::remove(p->children.begin(), p->children.end(), hWnd), p->children.end());
      if (p->focusChild == hWnd) p->focusChild = 0;
    }
  }
  s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), hWnd), s.zorder.end());
  if (s.active == hWnd) s.active = 0;
  for (const auto& [h, o] : s.windows) {
    // Handles can come round again, so no window may keep one that has gone.
    if (o->owner == hWnd) o->owner = 0;
  }
  s.windows.erase(hWnd);
  return TRUE;
}

// --- Texts -----------------------------------------------------------------

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
  // Emptied first, so the caller has a terminated string even if the window does not exist or its
  // procedure writes nothing.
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

int GetKeyState(int nVirtKey) {
  const State& s = state();
  // The modifiers are those of the last key event taken from the screen; they hold until the next
  // one. Other keys are reported as up, and a negative result means down.
  const bool down = (nVirtKey == VK_SHIFT && s.shift) || (nVirtKey == VK_CONTROL && s.ctrl) ||
                    (nVirtKey == VK_MENU && s.alt);
  return down ? -128 : 0;
}

// --- Messages --------------------------------------------------------------

namespace {

// Far-pointer tokens for pointers in messages: selector 0xF000 + n : offset 0,
// valid while the send that mapped them runs.
std::vector<const void*> mapped;
constexpr LPARAM kTokenBase = static_cast<LPARAM>(0x70000000);

}  // namespace

LPARAM MapLS(const void* p) {
  if (p == nullptr) return 0;
  mapped.push_back(p);
  // The index is one-based and sits in the high word: the first pointer becomes 0x70010000, the
  // second 0x70020000. A null pointer stays 0.
  return kTokenBase + static_cast<LPARAM>(mapped.size() << 16);
}

void UnMapLS(LPARAM token) {
  if (token == 0) return;
  const auto index = static_cast<std::size_t>((token - kTokenBase) >> 16);
  // Only the newest token is released, so nested sends must unmap in the reverse order of mapping.
  if (index == mapped.size() && index > 0) mapped.pop_back();
}

void* MapSL(LPARAM token) {
  if (token == 0 || token < kTokenBase) return nullptr;
  const auto index = static_cast<std::size_t>((token - kTokenBase) >> 16);
  // Refuses tokens already released and values with an offset in the low word, so an ordinary
  // number seldom passes for a pointer.
  if (index == 0 || index > mapped.size() || (token & 0xFFFF) != 0) return nullptr;
  return const_cast<void*>(mapped[index - 1]);
}

LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hWnd);
  if (w == nullptr || w->cls == nullptr || w->cls->proc == nullptr) return 0;
  const std::shared_ptr<const WindowClass> cls = w->cls;  // stays alive while its procedure runs
  return cls->proc(hWnd, msg, wParam, lParam);
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(hDlg, nIDDlgItem), msg, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Handle 0 is allowed and posts a message for no window. A window may also go while its messages
  // wait; dispatching those then does nothing, as SendMessage() no longer finds it.
  if (hWnd != 0 && find(hWnd) == nullptr) return FALSE;
  state().queue.push_back(MSG{hWnd, msg, wParam, lParam, 0, {0, 0}});
  return TRUE;
}

void PostQuitMessage(int nExitCode) {
  // A flag and not a queue entry: GetMessage() looks at it only when no queued message matches, so
  // work already posted is done first. A second call replaces the exit code.
  state().quitPosted = true;
  state().quitCode = nExitCode;
}

namespace {

bool matches(const MSG& m, HWND hWnd, UINT lo, UINT hi) {
  // A window filter also lets through messages for that window's children at any depth; 0 lets
  // through all.
  if (hWnd != 0 && m.hwnd != hWnd && !isChildOf(hWnd, m.hwnd)) return false;
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

bool takeQueued(LPMSG out, HWND hWnd, UINT lo, UINT hi, bool remove) {
  auto& q = state().queue;
  // The oldest match wins; messages that do not match keep their place for a later call with
  // another filter.
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (matches(*it, hWnd, lo, hi)) {
      *out = *it;
      if (remove) q.erase(it);
      return true;
    }
  }
  return false;
}

void takeQuit(LPMSG out) {
  State& s = state();
  *out = MSG{0, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, 0, {0, 0}};
  // One request ends one message loop: whoever takes WM_QUIT uses it up. The code stays readable
  // through lastQuitCode().
  s.quitPosted = false;
  s.lastQuitCode = s.quitCode;
}

std::string describeModal() {
  const State& s = state();
  for (auto it = s.modalStack.rbegin(); it != s.modalStack.rend(); ++it) {
    if (Window* w = find(*it)) {
      std::string what = w->templateName.empty() ? "a message box" : "dialog \"" + w->templateName + "\"";
      return what + " (caption \"" + w->text + "\")";
    }
  }
  return "a modal dialog";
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
  // Ctrl+A gives 1 and Ctrl+Z gives 26, replacing a character the event may carry.
  if (e.ctrl && !e.alt && e.vk >= 'A' && e.vk <= 'Z') ch = static_cast<char>(e.vk - 'A' + 1);
  // The low word is a repeat count of 1. 'a' (0x61) gives 0x00610001; Alt sets bit 29 as well,
  // giving 0x20610001.
  LPARAM lParam = 1 | (static_cast<LPARAM>(static_cast<unsigned char>(ch)) << 16);
  if (e.alt) lParam |= static_cast<LPARAM>(1) << 29;
  PostMessage(target, e.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(e.vk), lParam);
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

// Clicks follow the window order, not the active window: the front-most window at the cell is
// activated first, then gets the click. One behind a modal dialog is disabled, so it only beeps.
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
  if (y == outer.y) {
    // The close box takes three cells on the caption row: for a window at x = 10 these are columns
    // 11 to 13. The rest of that row does nothing.
    if ((w.style & WS_SYSMENU) != 0 && x >= outer.x + 1 && x <= outer.x + 3) {
      PostMessage(top, WM_NCLBUTTONDOWN, HTSYSMENU, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    return;
  }
  const HWND child = childAt(top, x, y);
  const HWND target = child != 0 ? child : top;
  if (child != 0 && (get(child).style & WS_DISABLED) != 0) return;
  const Rect r = screenRect(get(target));
  const LPARAM at = MAKELONG(static_cast<WORD>(x - r.x), static_cast<WORD>(y - r.y));
  // An input event stands for a whole click, so press and release are posted together, in cells
  // relative to the target's corner.
  PostMessage(target, WM_LBUTTONDOWN, 0, at);
  PostMessage(target, WM_LBUTTONUP, 0, at);
}

void clickControl(const platform::InputEvent& e) {
  const HWND active = state().active;
  const HWND c = active == 0 ? 0 : GetDlgItem(active, e.id);
  if (c == 0 || !IsWindowVisible(c)) {
    const std::string where = active == 0 ? "there is no active window"
                                          : "the active window (caption \"" + get(active).text + "\") has none";
    throw std::runtime_error("the script clicks control " + std::to_string(e.id) + ", but " + where);
  }
  const Rect r = screenRect(get(c));
  // An offset beyond the control is held to its last cell, and a negative one means the middle: in
  // a control 10 wide, 25 becomes offset 9 and -1 becomes offset 4. The click then goes through
  // postClick(), so it meets the same obstacles as a real one.
  const int x = e.x >= 0 ? r.x + std::min(e.x, r.w - 1) : r.x + (r.w - 1) / 2;
  const int y = e.y >= 0 ? r.y + std::min(e.y, r.h - 1) : r.y + (r.h - 1) / 2;
  postClick(x, y);
}

// Reads one input event and turns it into queued messages.
void pumpInput() {
  State& s = state();
  // Drawn just before the wait, when the queued messages have been handled, so the user sees their
  // combined result.
  platform::redraw();
  const platform::InputEvent e = s.screen->nextEvent();
  using Kind = platform::InputEvent::Kind;
  switch (e.kind) {
    case Kind::Key:
      postKey(e);
      break;
    case Kind::Click:
      postClick(e.x, e.y);
      break;
    case Kind::ClickControl:
      clickControl(e);
      break;
    case Kind::Resize:
      break;  // the next wait redraws everything at the new size
    case Kind::Interrupt:
      if (closeTarget() != 0) PostMessage(closeTarget(), WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case Kind::Callback:  // the frame it may look at was presented just above
      s.screen->runCallback(e.callback);
      break;
    case Kind::End:
      // No further input can close the dialog, so its message loop would never end; the exception
      // names the dialog instead.
      if (!s.modalStack.empty()) {
        throw platform::InputExhausted("input ended while " + describeModal() +
                                       " was still open: the script must close it");
      }
      // The first end asks the window to close, so that its own closing code runs. If the program
      // is still waiting afterwards, the next one ends the loop with code 0.
      if (++s.endsSeen == 1 && closeTarget() != 0) {
        PostMessage(closeTarget(), WM_SYSCOMMAND, SC_CLOSE, 0);
      } else {
        PostQuitMessage(0);
      }
      break;
  }
}

}  // namespace

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  State& s = state();
  // Posted messages come first, then a pending quit, and only then new input, which may add
  // several messages or none.
  for (;;) {
    if (takeQueued(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true)) return TRUE;
    if (s.quitPosted) {
      takeQuit(lpMsg);
      return FALSE;
    }
    pumpInput();
  }
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  // Sees only what is already posted: unlike GetMessage() it neither redraws nor reads input, so
  // it does not wait.
  if (takeQueued(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0)) return TRUE;
  if (state().quitPosted) {
    if ((wRemoveMsg & PM_REMOVE) != 0) {
      takeQuit(lpMsg);
    } else {
      *lpMsg = MSG{0, WM_QUIT, static_cast<WPARAM>(state().quitCode), 0, 0, {0, 0}};
    }
    return TRUE;
  }
  return FALSE;
}

BOOL TranslateMessage(const MSG* lpMsg) {
  if (lpMsg == nullptr) return FALSE;
  if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN) return FALSE;
  const auto ch = static_cast<WPARAM>((lpMsg->lParam >> 16) & 0xFF);
  if (ch == 0) return FALSE;
  // The character joins the end of the queue with the key's lParam. Keys without a character, such
  // as the arrows, post nothing and give FALSE.
  PostMessage(lpMsg->hwnd, lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, lpMsg->lParam);
  return TRUE;
}

LONG DispatchMessage(const MSG* lpMsg) {
  if (lpMsg == nullptr || lpMsg->hwnd == 0) return 0;
  return SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hWnd);
  if (w == nullptr) return 0;
  switch (msg) {
    case WM_SETTEXT: {
      const char* text = static_cast<const char*>(MapSL(lParam));
      w->text = text != nullptr ? text : "";
      return TRUE;
    }
    case WM_GETTEXT:
      copyText(w->text, static_cast<LPSTR>(MapSL(lParam)), wParam);
      // The count copied without the terminator: a text of 10 in a buffer of 5 gives 4, and a
      // buffer of 0 gives 0.
      return static_cast<LRESULT>(std::min<std::size_t>(w->text.size(), wParam > 0 ? wParam - 1u : 0u));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_NCLBUTTONDOWN:
      if (wParam == HTSYSMENU) SendMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
      return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
    case WM_SYSCOMMAND:
      if (w->parent != 0) return SendMessage(w->parent, msg, wParam, lParam);  // the frame's business
      // Closing runs in steps, each of which a window procedure can catch: Alt+F4 or the close box
      // becomes SC_CLOSE, that becomes WM_CLOSE, and that destroys the window.
      if (msg == WM_SYSKEYDOWN && wParam == VK_F4) SendMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      if (msg == WM_SYSCHAR) beep();
      // Windows uses the low four bits of a system command itself, so they are masked off before
      // comparing.
      if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) SendMessage(hWnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    default:
      return 0;
  }
}

// --- Composition -------------------------------------------------------------

namespace platform {

namespace {

void paintChildren(detail::Window& top, Painter& painter, const Rect& client) {
  const HWND focus = GetFocus();
  // Later controls first, so that earlier ones end on top.
  for (auto it = top.children.rbegin(); it != top.children.rend(); ++it) {
    detail::Window* c = detail::find(*it);
    if (c == nullptr || !c->visible || c->cls->paint == nullptr) continue;
    PaintContext ctx{painter, detail::screenRect(*c), focus == c->handle && state().active == top.handle};
    // Set anew for each control, as painting one may have changed it; nothing is drawn over the
    // window's frame.
    painter.setClip(client);
    c->cls->paint(c->handle, ctx);
  }
  painter.clearClip();
}

}  // namespace

void redraw() {
  detail::State& s = detail::state();
  Screen& scr = *s.screen;
  Painter& painter = scr.beginFrame();
  const Rect screenArea{0, 0, scr.width(), scr.height()};
  painter.desktop(screenArea);
  bool cut = false;
  Rect needed;
  // Back to front, so that nearer windows cover those behind.
  for (auto it = s.zorder.rbegin(); it != s.zorder.rend(); ++it) {
    detail::Window* w = detail::find(*it);
    if (w == nullptr || !w->visible) continue;
    const Rect outer = detail::placedRect(*w);
    // placedRect() has already moved the window as far on screen as it goes, so this holds only
    // for one larger than the screen. Width and height are the largest among the windows cut:
    // 90x20 and 60x40 ask for 90x40.
    if (outer.right() > screenArea.w || outer.bottom() > screenArea.h) {
      cut = true;
      needed.w = std::max(needed.w, outer.w);
      needed.h = std::max(needed.h, outer.h);
    }
    const Rect client = detail::clientRect(*w);
    painter.frame(outer, ansiToUtf8(w->text), {s.active == w->handle, (w->style & WS_SYSMENU) != 0});
    painter.face(client);
    paintChildren(*w, painter, client);
  }
  if (cut) {
    painter.notice("Terminal too small (needs " + std::to_string(needed.w) + "x" + std::to_string(needed.h) + ")");
  }
  scr.endFrame();
}

void detail::resetWindowSystem() {
  detail::State& s = detail::state();
  // Windows are dropped without WM_DESTROY, so no procedure runs during the reset.
  s.windows.clear();
  s.nextHandle = 0x0100;
  s.zorder.clear();
  s.active = 0;
  s.queue.clear();
  s.quitPosted = false;
  s.quitCode = 0;
  s.lastQuitCode = -1;
  s.endsSeen = 0;
  s.modalStack.clear();
  s.shift = s.ctrl = s.alt = false;
  // Back to the headless screen and not to null, which would make state() register the classes a
  // second time.
  s.screen = &detail::headless;
  mapped.clear();
}

void attachScreen(Screen* screen) {
  // The pointer is only borrowed: the caller keeps the screen alive until another, or null, is
  // attached.
  detail::state().screen = screen != nullptr ? screen : &detail::headless;
}

Screen& screen() { return *detail::state().screen; }

int windowCount() { return static_cast<int>(detail::state().windows.size()); }

int lastQuitCode() { return detail::state().lastQuitCode; }

int showCommandOf(HWND hWnd) {
  detail::Window* w = detail::find(hWnd);
  return w == nullptr ? -1 : w->showCommand;
}

}  // namespace platform
