// SPDX-License-Identifier: MIT
#include "platform/desktop/desktop_wait.h"

// windows.h before GLib, whose TRUE and FALSE are macros.
#include "platform/desktop/atk_bridge.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <glib.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

Display* x11Display(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &wm) != SDL_TRUE || wm.subsystem != SDL_SYSWM_X11) return nullptr;
  return wm.info.x11.display;
}

// The shorter of two waits, -1 being none.
int shorter(int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

// Without the display's socket to poll (Wayland), the two take turns this often.
constexpr int kTurnMs = 10;

}  // namespace

Waited waitForDesktop(SDL_Window* window, SDL_Event& ev, int timeoutMs) {
  if (!atk::running()) {
    if (timeoutMs < 0) return SDL_WaitEvent(&ev) != 0 ? Waited::Event : Waited::Failed;
    return SDL_WaitEventTimeout(&ev, timeoutMs) != 0 ? Waited::Event : Waited::Timeout;
  }
  Display* x = x11Display(window);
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
    if (x != nullptr && XPending(x) > 0) continue;  // already read off the socket: SDL's to take
    gint priority = 0;
    g_main_context_prepare(context, &priority);
    gint glibWait = -1;
    gint n = 0;
    while ((n = g_main_context_query(context, priority, &glibWait, fds.data(), static_cast<gint>(fds.size() - 1))) >=
           static_cast<gint>(fds.size())) {
      fds.resize(static_cast<std::size_t>(n) + 1);
    }
    const int wait = shorter(left, glibWait);
    if (x != nullptr) {
      fds[static_cast<std::size_t>(n)] = GPollFD{ConnectionNumber(x), G_IO_IN, 0};
      g_poll(fds.data(), static_cast<guint>(n + 1), wait);
    } else {
      g_poll(fds.data(), static_cast<guint>(n), 0);
    }
    g_main_context_check(context, priority, fds.data(), n);
    g_main_context_dispatch(context);
    if (x == nullptr && SDL_WaitEventTimeout(&ev, shorter(wait, kTurnMs)) != 0) {
      out = Waited::Event;
      break;
    }
  }
  g_main_context_release(context);
  return out;
}

}  // namespace platform
