// SPDX-License-Identifier: MIT
// Whether a display is named, apart from the rest of the window: a program asks
// it before it loads the window's module (window_module.h).
#include <cstdlib>

#include "platform/desktop/sdl_window.h"

namespace platform {

bool SdlWindow::displayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != 0) return true;
  }
  return false;
}

}  // namespace platform
