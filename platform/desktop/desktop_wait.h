// SPDX-License-Identifier: MIT
// The window's wait for its next SDL event, which runs GLib's default main
// context too while the accessibility bridge is on the bus (its D-Bus
// connection lives there), so that one thread serves both.
#pragma once

#include <SDL.h>

namespace platform {

enum class Waited {
  Event,    // `ev` holds one
  Timeout,  // none within the time given
  Request,  // the bus asked something of a window (atk_bridge.h)
  Failed,   // the event system itself failed
};

// timeoutMs -1: no limit.
Waited waitForDesktop(SDL_Window* window, SDL_Event& ev, int timeoutMs);

}  // namespace platform
