// SPDX-License-Identifier: MIT
// One file, as it is one SDL connection: the windows it opens, its events, and
// what a desktop says about them (X11 or Wayland) are read in one place.
#include "platform/desktop/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <map>
#include <vector>

#include "platform/desktop/desktop_wait.h"
#include "platform/desktop/sdl_surface.h"
#include "platform/desktop/wayland_desktop.h"
#include "platform/desktop/x11_clipboard.h"
#include "platform/desktop/window_module.h"
#include "platform/desktop/x11_desktop.h"
#include "platform/windowing/windows.h"

namespace platform {

namespace {

// The desktop's clipboard and, where it has one, its primary selection.
class SdlClipboard : public Clipboard {
 public:
  std::string text(Selection which) override {
    char* got = which == Selection::Primary ? SDL_GetPrimarySelectionText() : SDL_GetClipboardText();
    std::string out = got != nullptr ? got : "";
    SDL_free(got);
    return out;
  }
  void setText(Selection which, const std::string& utf8) override {
    if (which == Selection::Primary) {
      SDL_SetPrimarySelectionText(utf8.c_str());
    } else {
      SDL_SetClipboardText(utf8.c_str());
    }
  }
};

}  // namespace

struct SdlWindow::Impl {
  SdlSurface main;                      // the dialog's window
  std::map<HWND, SdlSurface> apart;     // windows shown apart from it, by the layer's handle
  bool mainEnabled = true;
  int width = 0;   // the frame
  int height = 0;
  int scale = 1;
  DesktopSettings desktop;
  Uint32 nextBlink = 0;
  bool focused = true;
  std::deque<InputEvent> pending;
  bool swallowText = false;   // the text of a key already sent with Ctrl or Alt
  Display* x11 = nullptr;     // SDL's connection, on X11
  wl_display* wayland = nullptr;  // or on Wayland
  unsigned levelThree = 0;    // the modifier bits AltGr sets (x11_desktop.h)
  unsigned keyState = 0;      // the modifiers of the last key press, as X11 reported it
  SdlClipboard sdlClipboard;
  X11Clipboard x11Clipboard;  // on X11, in place of SDL's, which drops large texts
  Clipboard* clipboard = &sdlClipboard;

  int pressX = 0;  // where the last press was, on the desktop
  int pressY = 0;

  struct Move {
    bool active = false;
    bool held = false;  // ends on the button's release, else on the next click or key
    int pointerX = 0;
    int pointerY = 0;
    int windowX = 0;
    int windowY = 0;
  } move;

  // The surface an event names, or nullptr.
  SdlSurface* surfaceOf(Uint32 id) {
    if (main.id() == id) return &main;
    for (auto& [h, a] : apart) {
      if (a.id() == id) return &a;
    }
    return nullptr;
  }
  // A point of the dialog's window that a window shown apart covers in the
  // frame belongs to that one, not to the dialog (which is disabled under it).
  bool coveredApart(int x, int y) const {
    for (const auto& [h, a] : apart) {
      if (a.shown.contains(x, y)) return true;
    }
    return false;
  }
  // Where the mouse event of surface `id` is in the frame; false outside it, or
  // where the frame point belongs to another window.
  bool toFrame(Uint32 id, int wx, int wy, int& x, int& y) {
    const SdlSurface* s = surfaceOf(id);
    if (s == nullptr) s = &main;
    const bool inside = s->toFrame(wx, wy, x, y);
    return inside && (s != &main || !coveredApart(x, y));
  }
  SdlSurface* caretHolder() {
    if (main.caret) return &main;
    for (auto& [h, a] : apart) {
      if (a.caret) return &a;
    }
    return nullptr;
  }

  bool blinking() { return caretHolder() != nullptr && focused && desktop.caretBlinkMs > 0; }
  // Milliseconds until the caret blinks next, -1: it does not.
  int untilBlink() {
    if (!blinking()) return -1;
    const Uint32 now = SDL_GetTicks();
    return SDL_TICKS_PASSED(now, nextBlink) ? 0 : static_cast<int>(nextBlink - now);
  }

  void followPointer() {
    int gx = 0;
    int gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_SetWindowPosition(main.window, move.windowX + gx - move.pointerX, move.windowY + gy - move.pointerY);
  }
  void endMove() {
    move.active = false;
    SDL_CaptureMouse(SDL_FALSE);
  }

  // A box's own window: transient for the dialog's (modal for it), where its
  // client area is in the frame, on the desktop.
  SdlSurface* openApart(const ApartWindow& w) {
    int mx = 0;
    int my = 0;
    SDL_GetWindowPosition(main.window, &mx, &my);
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
    SdlSurface s;
    const bool made = s.create(w.title, mx + (w.client.x - main.shown.x) * scale,
                               my + (w.client.y - main.shown.y) * scale, w.client, scale, width, height);
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_NORMAL");
    if (!made) return nullptr;
    SDL_SetWindowModalFor(s.window, main.window);
    dialogFrame(s.window);
    return &(apart[w.handle] = s);
  }
  static void dialogFrame(SDL_Window* window) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window, &wm) == SDL_TRUE && wm.subsystem == SDL_SYSWM_X11) {
      askDialogFrame(wm.info.x11.display, wm.info.x11.window);
    }
  }
};

namespace {

// Xlib's own handler ends the process on any protocol error, such as a late
// event for a window the desktop has already destroyed; the dialog goes on.
int keepGoing(Display*, XErrorEvent*) { return 0; }

// Xlib's own handler for a display gone away says it in Xlib's words and ends
// with 1; this one names the display and ends as window_module.h says.
[[noreturn]] void endLost(const char* name) {
  const std::string said = std::string(program_invocation_short_name) + ": lost the display " + name + "\n";
  [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, said.data(), said.size());
  _exit(kLostDisplayStatus);
}
int lostDisplay(Display* d) { endLost(DisplayString(d)); }

constexpr int kWaylandLookMs = 1000;

InputEvent key(int vk, const SDL_Keysym& k, char ch = 0) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.vk = vk;
  e.ch = ch;
  e.shift = (k.mod & KMOD_SHIFT) != 0;
  e.ctrl = (k.mod & KMOD_CTRL) != 0;
  e.alt = (k.mod & KMOD_ALT) != 0;
  return e;
}

InputEvent simple(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

int virtualKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_TAB: return VK_TAB;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return VK_F1 + static_cast<int>(sym - SDLK_F1);
  return 0;
}

// Typed text: one key event per printable ASCII character, as a terminal types it.
void typed(const char* text, std::deque<InputEvent>& out) {
  for (const char* p = text; *p != 0; ++p) {
    const auto u = static_cast<unsigned char>(*p);
    if (u < 0x20 || u > 0x7E) continue;  // texts are 8-bit; typed text is plain ASCII
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.vk = std::isalnum(u) ? std::toupper(u) : u == ' ' ? VK_SPACE : 0;
    e.ch = static_cast<char>(u);
    e.shift = std::isupper(u) != 0;
    out.push_back(e);
  }
}

// The desktop a window opens on: X11 wherever DISPLAY can be reached (under a
// Wayland compositor too, through its X server: SDL's X11 is the sounder),
// else Wayland where its socket is there; what it says is read on a short
// connection of our own before the window is made at its size (resizing it
// afterwards makes SDL wait for the window manager).
struct Desktop {
  std::string driver;  // SDL's name for it; empty: none can be reached
  std::string unreachable;  // the displays named but not reached, for the error
  DesktopSettings settings;
};

Desktop askDesktop() {
  Desktop out;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (x != nullptr && *x != 0) {
    if (Display* d = XOpenDisplay(nullptr)) {
      out.driver = "x11";
      out.settings = readDesktopSettings(d);
      XCloseDisplay(d);
    } else {
      out.unreachable = std::string("the display ") + x;
    }
  }
  if (out.driver.empty() && wayland != nullptr && *wayland != 0) {
    std::string why = "it is not there";
    if (waylandReachable() && waylandUsable(why)) {
      out.driver = "wayland";
      out.settings.windowManager = true;  // a Wayland compositor frames its windows
    } else {
      out.unreachable += (out.unreachable.empty() ? "the Wayland display " : " nor the Wayland display ") +
                         std::string(wayland) + " (" + why + ")";
    }
  }
  if (out.settings.dpi == 0) {
    if (const char* gdk = std::getenv("GDK_SCALE"); gdk != nullptr && std::atoi(gdk) > 0) {
      out.settings.dpi = 96 * std::atoi(gdk);
    }
  }
  return out;
}

void setIcon(SDL_Window* window, const IconResource& icon) {
  std::vector<Uint32> argb(static_cast<std::size_t>(icon.width) * icon.height, 0);
  Framebuffer picture(icon.width, icon.height, 0x010203);  // a colour no icon uses
  picture.icon(0, 0, icon);
  for (int i = 0; i < icon.width * icon.height; ++i) {
    const Rgb c = picture.pixels()[static_cast<std::size_t>(i)];
    argb[static_cast<std::size_t>(i)] = c == 0x010203 ? 0 : (0xFF000000u | c);
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), icon.width, icon.height, 32, icon.width * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (s != nullptr) {
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
  }
}

}  // namespace

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {}

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::desktopFrames() const { return impl_->desktop.windowManager; }

int SdlWindow::scale() const { return impl_->scale; }

Clipboard& SdlWindow::clipboard() { return *impl_->clipboard; }

bool SdlWindow::open(const std::string& title, int width, int height, int scale, const IconResource* icon,
                     const Insets& painted) {
  Impl& m = *impl_;
  // Signals keep their usual meaning; the software renderer starts fast and
  // small, and these frames are tiny.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that activates the window acts too
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");   // a dialog is no reason to keep the screen awake
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (!displayNamed()) {
    error_ = "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
  }
  const Desktop desktop = askDesktop();
  if (desktop.driver.empty()) {
    error_ = "cannot open a window: cannot reach " + desktop.unreachable;
    return false;
  }
  // That desktop and no other: a display that cannot be reached is not tried,
  // as trying it prints its own complaint.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, desktop.driver.c_str());
  // Before SDL starts: SDL keeps the handler it finds and puts it back when it
  // closes the display, and the errors of the last requests for a window just
  // destroyed arrive then. Xlib's own handler would end the process on them.
  XSetErrorHandler(keepGoing);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Only a desktop counts: SDL's off-screen and console drivers show nobody anything.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "x11" && driver != "wayland") {
    error_ = "cannot open a window: no desktop display (SDL video driver \"" + driver + "\")";
    SDL_Quit();
    return false;
  }
  if (driver == "x11") XSetIOErrorHandler(lostDisplay);
  m.desktop = desktop.settings;
  m.width = width;
  m.height = height;
  Rect shown{0, 0, width, height};
  if (m.desktop.windowManager) {
    shown = Rect{painted.left, painted.top, width - painted.left - painted.right, height - painted.top - painted.bottom};
  }
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) SDL_GetDisplayBounds(0, &area);
  // The density's scale: 96 dpi is 1, rounded, and no larger than the work area holds.
  m.scale = scale;
  if (m.scale <= 0) {
    m.scale = std::clamp((m.desktop.dpi + 48) / 96, 1, 8);
    while (m.scale > 1 && (shown.w * m.scale > area.w || shown.h * m.scale > area.h)) --m.scale;
  }
  // Centred on the work area, the top-left (caption and system menu) on it whatever the size.
  const int x = area.x + std::max(0, (area.w - shown.w * m.scale) / 2);
  const int y = area.y + std::max(0, (area.h - shown.h * m.scale) / 2);
  if (!m.main.create(title, x, y, shown, m.scale, width, height)) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    close();
    return false;
  }
  if (icon != nullptr && !icon->pixels.empty()) setIcon(m.main.window, *icon);
  Impl::dialogFrame(m.main.window);
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(m.main.window, &wm) == SDL_TRUE && wm.subsystem == SDL_SYSWM_X11) {
    // SDL reports AltGr as right Alt on every layout; the key events' own
    // state says whether it was the layout's AltGr.
    m.x11 = wm.info.x11.display;
    m.levelThree = levelThreeMask(m.x11);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    if (m.x11Clipboard.open()) m.clipboard = &m.x11Clipboard;
  } else if (SDL_GetWindowWMInfo(m.main.window, &wm) == SDL_TRUE && wm.subsystem == SDL_SYSWM_WAYLAND) {
    m.wayland = wm.info.wl.display;
  }
  SDL_StartTextInput();
  return true;
}

void SdlWindow::close() {
  Impl& m = *impl_;
  for (auto& [h, a] : m.apart) a.destroy();
  m.apart.clear();
  const bool opened = m.main.window != nullptr;
  m.x11Clipboard.close();
  m.clipboard = &m.sdlClipboard;
  m.x11 = nullptr;
  m.wayland = nullptr;
  m.main.destroy();
  if (opened) SDL_Quit();
}

void SdlWindow::show(const Framebuffer& frame, const std::optional<Rect>& caret, bool enabled,
                     const std::vector<ApartWindow>& apart) {
  Impl& m = *impl_;
  if (m.main.window == nullptr || frame.width() != m.width || frame.height() != m.height) return;
  m.main.last = frame;
  m.main.caret = caret;
  m.mainEnabled = enabled;
  m.nextBlink = SDL_GetTicks() + static_cast<Uint32>(m.desktop.caretBlinkMs);
  if ((SDL_GetWindowFlags(m.main.window) & SDL_WINDOW_HIDDEN) != 0) m.main.show(nullptr);
  m.main.render();
  // Windows shown apart: new ones open on top, gone ones close and the dialog's
  // window takes the keyboard back.
  bool closed = false;
  for (auto it = m.apart.begin(); it != m.apart.end();) {
    const bool kept = std::any_of(apart.begin(), apart.end(), [&](const ApartWindow& w) { return w.handle == it->first; });
    if (kept) {
      ++it;
      continue;
    }
    it->second.destroy();
    it = m.apart.erase(it);
    closed = true;
  }
  for (const ApartWindow& w : apart) {
    auto found = m.apart.find(w.handle);
    SdlSurface* s = found != m.apart.end() ? &found->second : m.openApart(w);
    if (s == nullptr || w.frame == nullptr || w.frame->width() != m.width || w.frame->height() != m.height) continue;
    s->last = *w.frame;
    s->caret = w.caret;
    // Shown first: a frame drawn before a Wayland window has its role is lost.
    if ((SDL_GetWindowFlags(s->window) & SDL_WINDOW_HIDDEN) != 0) s->show(m.main.window);
    s->render();
  }
  if (closed && m.apart.empty()) SDL_RaiseWindow(m.main.window);
}

Rect SdlWindow::onDesktop(HWND top, const Rect& inFrame) const {
  const Impl& m = *impl_;
  const auto it = m.apart.find(top);
  const SdlSurface& s = it != m.apart.end() ? it->second : m.main;
  int x = 0;
  int y = 0;
  if (s.window != nullptr) SDL_GetWindowPosition(s.window, &x, &y);
  // A frame the desktop draws instead is not there.
  const Rect r = inFrame.intersect(s.shown);
  return {x + (r.x - s.shown.x) * m.scale, y + (r.y - s.shown.y) * m.scale, r.w * m.scale, r.h * m.scale};
}

void SdlWindow::bell() {
  // SDL has no bell; the desktop's is not worth a dependency. Stay quiet.
}

bool SdlWindow::beginMove(bool buttonHeld) {
  Impl& m = *impl_;
  if (m.main.window == nullptr || m.desktop.windowManager) return false;  // a window manager moves its own way
  m.move.active = true;
  m.move.held = buttonHeld;
  SDL_GetWindowPosition(m.main.window, &m.move.windowX, &m.move.windowY);
  // A drag goes from its press, which the pointer may have left already.
  if (buttonHeld) {
    m.move.pointerX = m.pressX;
    m.move.pointerY = m.pressY;
  } else {
    SDL_GetGlobalMouseState(&m.move.pointerX, &m.move.pointerY);
  }
  SDL_CaptureMouse(SDL_TRUE);
  m.followPointer();
  return true;
}

namespace {

bool mouseButton(Uint8 sdl, InputEvent::Button& button) {
  switch (sdl) {
    case SDL_BUTTON_LEFT: button = InputEvent::Button::Left; return true;
    case SDL_BUTTON_MIDDLE: button = InputEvent::Button::Middle; return true;
    case SDL_BUTTON_RIGHT: button = InputEvent::Button::Right; return true;
    default: return false;
  }
}

}  // namespace

InputEvent SdlWindow::nextEvent(int timeoutMs) {
  Impl& m = *impl_;
  if (m.main.window == nullptr) return InputEvent{};
  const Uint32 start = SDL_GetTicks();
  for (;;) {
    if (!m.pending.empty()) {
      const InputEvent e = m.pending.front();
      m.pending.pop_front();
      return e;
    }
    // The caller's wait, cut short where the caret blinks meanwhile.
    int left = -1;
    if (timeoutMs >= 0) {
      const Uint32 waited = SDL_GetTicks() - start;
      left = waited >= static_cast<Uint32>(timeoutMs) ? 0 : timeoutMs - static_cast<int>(waited);
    }
    const int blink = m.untilBlink();
    const int asked = blink >= 0 && (left < 0 || blink < left) ? blink : left;
    // SDL goes on waiting on a Wayland display that has gone away; it is looked at now and then.
    const bool watch = m.wayland != nullptr && (asked < 0 || asked > kWaylandLookMs);
    const int wait = watch ? kWaylandLookMs : asked;
    SDL_Event ev;
    const Waited got = waitForDesktop(m.main.window, ev, wait);
    if (m.wayland != nullptr && waylandBroken(m.wayland)) endLost(std::getenv("WAYLAND_DISPLAY"));
    if (got == Waited::Failed) return InputEvent{};  // the event system itself failed: end of input
    if (got == Waited::Request) return simple(InputEvent::Kind::Accessible);
    if (got == Waited::Timeout) {
      if (watch) continue;
      if (wait == blink) {
        m.nextBlink = SDL_GetTicks() + static_cast<Uint32>(m.desktop.caretBlinkMs);
        if (SdlSurface* holder = m.caretHolder()) holder->toggleCaret();
        continue;
      }
      return simple(InputEvent::Kind::Timeout);
    }
    if (m.move.active) {
      // The window follows the pointer; nothing reaches the dialog meanwhile.
      if (ev.type == SDL_MOUSEMOTION) m.followPointer();
      const bool released = ev.type == SDL_MOUSEBUTTONUP && ev.button.button == SDL_BUTTON_LEFT;
      const bool ended = m.move.held ? released : (ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_KEYDOWN);
      if (ended) m.endMove();
      if (ev.type == SDL_KEYDOWN) m.swallowText = true;
      // The release that ends a drag still ends the press the dialog saw.
      if (ev.type != SDL_WINDOWEVENT && !(released && m.move.held)) continue;
    }
    switch (ev.type) {
      case SDL_QUIT:
        break;  // follows the last window's close, already sent
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            // The dialog's frame under a box it waits for closes nothing, as on Windows.
            if (m.surfaceOf(ev.window.windowID) == &m.main && !m.mainEnabled) break;
            return simple(InputEvent::Kind::Interrupt);
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (const SdlSurface* s = m.surfaceOf(ev.window.windowID)) s->render();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST: {
            const bool gained = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // The keyboard goes on to the box the dialog waits for.
            if (gained && !m.mainEnabled && !m.apart.empty() && m.surfaceOf(ev.window.windowID) == &m.main) {
              SDL_RaiseWindow(m.apart.rbegin()->second.window);
            }
            if (gained == m.focused) break;
            m.focused = gained;
            if (!gained && m.move.active) m.endMove();
            return simple(gained ? InputEvent::Kind::Activated : InputEvent::Kind::Deactivated);
          }
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        InputEvent e;
        e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        if (e.kind == InputEvent::Kind::MouseDown) {
          SDL_GetWindowPosition(m.main.window, &m.pressX, &m.pressY);
          m.pressX += ev.button.x;
          m.pressY += ev.button.y;
        }
        const bool inside = m.toFrame(ev.button.windowID, ev.button.x, ev.button.y, e.x, e.y);
        // A press outside the frame is the desktop's; a release anywhere ends a press.
        if (mouseButton(ev.button.button, e.button) && (inside || e.kind == InputEvent::Kind::MouseUp)) return e;
        break;
      }
      case SDL_MOUSEMOTION: {
        SDL_Event later;  // only where the pointer is now matters
        while (SDL_PeepEvents(&later, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) > 0) ev = later;
        InputEvent e;
        e.kind = InputEvent::Kind::MouseMove;
        m.toFrame(ev.motion.windowID, ev.motion.x, ev.motion.y, e.x, e.y);
        return e;
      }
      case SDL_MOUSEWHEEL: {
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.wheel = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
        if (e.wheel != 0 && m.toFrame(ev.wheel.windowID, ev.wheel.mouseX, ev.wheel.mouseY, e.x, e.y)) return e;
        break;
      }
      case SDL_SYSWMEVENT:
        if (ev.syswm.msg != nullptr && ev.syswm.msg->subsystem == SDL_SYSWM_X11) {
          const XEvent& x = ev.syswm.msg->msg.x11.event;
          if (x.type == KeyPress) m.keyState = x.xkey.state;
          if (x.type == MappingNotify && m.x11 != nullptr) m.levelThree = levelThreeMask(m.x11);
        }
        break;
      case SDL_KEYDOWN: {
        SDL_Keysym k = ev.key.keysym;
        m.swallowText = false;
        // A key with AltGr is its text, or nothing: never Alt's mnemonic or command.
        if ((k.mod & KMOD_MODE) != 0 || (m.keyState & m.levelThree) != 0) {
          k.mod = static_cast<Uint16>(k.mod & ~(KMOD_ALT | KMOD_MODE));
        }
        const int vk = virtualKey(k.sym);
        const bool chord = (k.mod & (KMOD_CTRL | KMOD_ALT)) != 0;
        if (vk != 0) return key(vk, k);
        if (chord && k.sym < 128 && std::isalnum(static_cast<int>(k.sym))) {
          // Alt+letter carries the letter, as a terminal reports it; Ctrl+letter
          // does not (Ctrl+C copies, Ctrl+V pastes: the focused control's business).
          const char lower = static_cast<char>(std::tolower(static_cast<int>(k.sym)));
          m.swallowText = true;
          return key(std::toupper(static_cast<int>(k.sym)), k, (k.mod & KMOD_ALT) != 0 ? lower : 0);
        }
        if (chord && k.sym == SDLK_SPACE) {
          m.swallowText = true;
          return key(VK_SPACE, k);
        }
        break;  // printable: its text follows
      }
      case SDL_TEXTINPUT:
        if (m.swallowText) {
          m.swallowText = false;
          break;
        }
        typed(ev.text.text, m.pending);
        break;
      default:
        break;
    }
  }
}

}  // namespace platform
