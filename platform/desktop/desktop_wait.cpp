// SPDX-License-Identifier: MIT
#include "platform/desktop/desktop_wait.h"

// windows.h before GLib, whose TRUE and FALSE are macros.
#include "platform/desktop/atk_bridge.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <glib.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The display's socket and, on X11, the display (whose events Xlib may have
// read off the socket already); -1 where there is none to poll.
struct Socket {
  int fd = -1;
  Display* x11 = nullptr;
};

Socket displaySocket(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &wm) != SDL_TRUE) return {};
  if (wm.subsystem == SDL_SYSWM_X11) return {ConnectionNumber(wm.info.x11.display), wm.info.x11.display};
  if (wm.subsystem != SDL_SYSWM_WAYLAND) return {};
  // Through the client library SDL has loaded, which we do not link.
  void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return {};
  using GetFd = int (*)(struct wl_display*);
  const auto getFd = reinterpret_cast<GetFd>(dlsym(library, "wl_display_get_fd"));
  Socket out;
  if (getFd != nullptr) out.fd = getFd(wm.info.wl.display);
  dlclose(library);
  return out;
}

// The shorter of two waits, -1 being none.
int shorter(int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

// Without the display's socket to poll, the two take turns this often.
constexpr int kTurnMs = 10;

}  // namespace

Waited waitForDesktop(SDL_Window* window, SDL_Event& ev, int timeoutMs) {
  if (!atk::running()) {
    if (timeoutMs < 0) return SDL_WaitEvent(&ev) != 0 ? Waited::Event : Waited::Failed;
    return SDL_WaitEventTimeout(&ev, timeoutMs) != 0 ? Waited::Event : Waited::Timeout;
  }
  const Socket display = displaySocket(window);
  GMainContext* context = g_main_context_default();
  if (g_main_context_acquire(context) == FALSE) {  // another thread runs it: SDL alone
    return SDL_WaitEventTimeout(&ev, shorter(timeoutMs, kTurnMs)) != 0 ? Waited::Event : Waited::Timeout;
  }
  const Uint32 start = SDL_GetTicks();
  std::vector<GPollFD> fds(8);
  Waited out = Waited::Timeout;
  for (;;) {
    while (g_main_context_iteration(context, FALSE) != FALSE) {
    }
    if (atk::requestWaiting()) {
      out = Waited::Request;
      break;
    }
    if (SDL_PollEvent(&ev) != 0) {
      out = Waited::Event;
      break;
    }
    int left = -1;
    if (timeoutMs >= 0) {
      const Uint32 waited = SDL_GetTicks() - start;
      if (waited >= static_cast<Uint32>(timeoutMs)) break;
      left = timeoutMs - static_cast<int>(waited);
    }
    if (display.x11 != nullptr && XPending(display.x11) > 0) continue;  // already read off the socket: SDL's to take
    gint priority = 0;
    g_main_context_prepare(context, &priority);
    gint glibWait = -1;
    gint n = 0;
    while ((n = g_main_context_query(context, priority, &glibWait, fds.data(), static_cast<gint>(fds.size() - 1))) >=
           static_cast<gint>(fds.size())) {
      fds.resize(static_cast<std::size_t>(n) + 1);
    }
    const int wait = shorter(left, glibWait);
    if (display.fd >= 0) {
      fds[static_cast<std::size_t>(n)] = GPollFD{display.fd, G_IO_IN, 0};
      g_poll(fds.data(), static_cast<guint>(n + 1), wait);
    } else {
      g_poll(fds.data(), static_cast<guint>(n), 0);
    }
    g_main_context_check(context, priority, fds.data(), n);
    g_main_context_dispatch(context);
    if (display.fd < 0 && SDL_WaitEventTimeout(&ev, shorter(wait, kTurnMs)) != 0) {
      out = Waited::Event;
      break;
    }
  }
  g_main_context_release(context);
  return out;
}

}  // namespace platform
