#include "platform/desktop/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <vector>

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
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0;   // the frame
  int height = 0;
  Rect shown;      // the part of the frame the window shows
  int scale = 1;
  DesktopSettings desktop;
  Framebuffer last;
  std::optional<Rect> caret;
  bool caretOn = false;       // the caret is drawn in `last`
  Uint32 nextBlink = 0;
  bool focused = true;
  std::deque<InputEvent> pending;
  bool swallowText = false;   // the text of a key already sent with Ctrl or Alt
  SdlClipboard clipboard;

  struct Move {
    bool active = false;
    bool held = false;  // ends on the button's release, else on the next click or key
    int pointerX = 0;
    int pointerY = 0;
    int windowX = 0;
    int windowY = 0;
  } move;

  // Window pixels to frame pixels: the shown part is centred and scaled.
  void origin(int& ox, int& oy) const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    ox = std::max(0, (w - shown.w * scale) / 2);
    oy = std::max(0, (h - shown.h * scale) / 2);
  }
  bool toFrame(int wx, int wy, int& x, int& y) const {
    int ox = 0;
    int oy = 0;
    origin(ox, oy);
    x = (wx - ox < 0 ? (wx - ox - scale + 1) / scale : (wx - ox) / scale) + shown.x;
    y = (wy - oy < 0 ? (wy - oy - scale + 1) / scale : (wy - oy) / scale) + shown.y;
    return shown.contains(x, y);
  }
  void render() {
    if (renderer == nullptr || last.width() == 0) return;
    SDL_UpdateTexture(texture, nullptr, last.pixels().data(), last.width() * 4);
    SDL_SetRenderDrawColor(renderer, 0xC0, 0xC0, 0xC0, 255);
    SDL_RenderClear(renderer);
    int ox = 0;
    int oy = 0;
    origin(ox, oy);
    const SDL_Rect src{shown.x, shown.y, shown.w, shown.h};
    const SDL_Rect dst{ox, oy, shown.w * scale, shown.h * scale};
    SDL_RenderCopy(renderer, texture, &src, &dst);
    SDL_RenderPresent(renderer);
  }

  bool blinking() const { return caret && focused && desktop.caretBlinkMs > 0; }
  // The caret is drawn by inverting, so inverting again takes it away.
  void toggleCaret() {
    if (!caret) return;
    last.invert(*caret);
    caretOn = !caretOn;
    render();
  }
  // Milliseconds until the caret blinks next, -1: it does not.
  int untilBlink() const {
    if (!blinking()) return -1;
    const Uint32 now = SDL_GetTicks();
    return SDL_TICKS_PASSED(now, nextBlink) ? 0 : static_cast<int>(nextBlink - now);
  }

  void followPointer() {
    int gx = 0;
    int gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_SetWindowPosition(window, move.windowX + gx - move.pointerX, move.windowY + gy - move.pointerY);
  }
  void endMove() {
    move.active = false;
    SDL_CaptureMouse(SDL_FALSE);
  }
};

namespace {

// Xlib's own handler ends the process on any protocol error, such as a late
// event for a window the desktop has already destroyed; the dialog goes on.
int keepGoing(Display*, XErrorEvent*) { return 0; }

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

// What the desktop says, read on a connection of our own before SDL's window
// exists (its size depends on it).
DesktopSettings askDesktop(const std::string& driver) {
  DesktopSettings out;
  if (driver == "x11") {
    if (Display* d = XOpenDisplay(nullptr)) {
      out = readDesktopSettings(d);
      XCloseDisplay(d);
    }
  } else {
    out.windowManager = true;  // a Wayland compositor frames its windows
  }
  if (out.dpi == 0) {
    if (const char* gdk = std::getenv("GDK_SCALE"); gdk != nullptr && std::atoi(gdk) > 0) out.dpi = 96 * std::atoi(gdk);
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

bool SdlWindow::displayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != 0) return true;
  }
  return false;
}

bool SdlWindow::desktopFrames() const { return impl_->desktop.windowManager; }

int SdlWindow::scale() const { return impl_->scale; }

Clipboard& SdlWindow::clipboard() { return impl_->clipboard; }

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
  // The desktops that are there, and no others: a Wayland display that cannot
  // be reached is not tried, as trying it prints its own complaint.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, waylandReachable() ? "wayland,x11" : "x11");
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
  m.desktop = askDesktop(driver);
  m.width = width;
  m.height = height;
  m.shown = Rect{0, 0, width, height};
  if (m.desktop.windowManager) {
    m.shown = Rect{painted.left, painted.top, width - painted.left - painted.right,
                   height - painted.top - painted.bottom};
  }
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) SDL_GetDisplayBounds(0, &area);
  // The density's scale: 96 dpi is 1, rounded, and no larger than the work area holds.
  m.scale = scale;
  if (m.scale <= 0) {
    m.scale = std::clamp((m.desktop.dpi + 48) / 96, 1, 8);
    while (m.scale > 1 && (m.shown.w * m.scale > area.w || m.shown.h * m.scale > area.h)) --m.scale;
  }
  const int w = m.shown.w * m.scale;
  const int h = m.shown.h * m.scale;
  // Centred on the work area, the top-left (caption and system menu) on it whatever the size.
  const int x = area.x + std::max(0, (area.w - w) / 2);
  const int y = area.y + std::max(0, (area.h - h) / 2);
  m.window = SDL_CreateWindow(title.c_str(), x, y, w, h, SDL_WINDOW_HIDDEN);
  if (m.window != nullptr) m.renderer = SDL_CreateRenderer(m.window, -1, 0);
  if (m.renderer != nullptr) {
    m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
  }
  if (m.texture == nullptr) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    close();
    return false;
  }
  if (icon != nullptr && !icon->pixels.empty()) setIcon(m.window, *icon);
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(m.window, &wm) == SDL_TRUE && wm.subsystem == SDL_SYSWM_X11) {
    askDialogFrame(wm.info.x11.display, wm.info.x11.window);
  }
  SDL_StartTextInput();
  return true;
}

void SdlWindow::close() {
  Impl& m = *impl_;
  if (m.texture != nullptr) SDL_DestroyTexture(m.texture);
  if (m.renderer != nullptr) SDL_DestroyRenderer(m.renderer);
  if (m.window != nullptr) SDL_DestroyWindow(m.window);
  const bool opened = m.window != nullptr || m.renderer != nullptr;
  m.texture = nullptr;
  m.renderer = nullptr;
  m.window = nullptr;
  if (opened) SDL_Quit();
}

void SdlWindow::show(const Framebuffer& frame, const std::optional<Rect>& caret) {
  Impl& m = *impl_;
  if (m.window == nullptr || frame.width() != m.width || frame.height() != m.height) return;
  m.last = frame;
  m.caret = caret;
  m.caretOn = true;
  m.nextBlink = SDL_GetTicks() + static_cast<Uint32>(m.desktop.caretBlinkMs);
  if ((SDL_GetWindowFlags(m.window) & SDL_WINDOW_HIDDEN) != 0) {
    SDL_ShowWindow(m.window);
    SDL_RaiseWindow(m.window);
  }
  m.render();
}

void SdlWindow::bell() {
  // SDL has no bell; the desktop's is not worth a dependency. Stay quiet.
}

bool SdlWindow::beginMove(bool buttonHeld) {
  Impl& m = *impl_;
  if (m.window == nullptr || m.desktop.windowManager) return false;  // a window manager moves its own way
  m.move.active = true;
  m.move.held = buttonHeld;
  SDL_GetGlobalMouseState(&m.move.pointerX, &m.move.pointerY);
  SDL_GetWindowPosition(m.window, &m.move.windowX, &m.move.windowY);
  SDL_CaptureMouse(SDL_TRUE);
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
  if (m.window == nullptr) return InputEvent{};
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
    const int wait = blink >= 0 && (left < 0 || blink < left) ? blink : left;
    SDL_Event ev;
    if (wait < 0) {
      if (SDL_WaitEvent(&ev) == 0) return InputEvent{};  // the event system itself failed: end of input
    } else if (SDL_WaitEventTimeout(&ev, wait) == 0) {
      if (wait == blink) {
        m.nextBlink = SDL_GetTicks() + static_cast<Uint32>(m.desktop.caretBlinkMs);
        m.toggleCaret();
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
            return simple(InputEvent::Kind::Interrupt);
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            m.render();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST: {
            const bool gained = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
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
        const bool inside = m.toFrame(ev.button.x, ev.button.y, e.x, e.y);
        // A press outside the frame is the desktop's; a release anywhere ends a press.
        if (mouseButton(ev.button.button, e.button) && (inside || e.kind == InputEvent::Kind::MouseUp)) return e;
        break;
      }
      case SDL_MOUSEMOTION: {
        SDL_Event later;  // only where the pointer is now matters
        while (SDL_PeepEvents(&later, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) > 0) ev = later;
        InputEvent e;
        e.kind = InputEvent::Kind::MouseMove;
        m.toFrame(ev.motion.x, ev.motion.y, e.x, e.y);
        return e;
      }
      case SDL_MOUSEWHEEL: {
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.wheel = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
        int wx = 0;
        int wy = 0;
        SDL_GetMouseState(&wx, &wy);
        if (e.wheel != 0 && m.toFrame(wx, wy, e.x, e.y)) return e;
        break;
      }
      case SDL_KEYDOWN: {
        const SDL_Keysym& k = ev.key.keysym;
        m.swallowText = false;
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
