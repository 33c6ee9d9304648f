// SPDX-License-Identifier: MIT
// The module's entries: the pixel screen in an SDL window; see window_module.h.
#include "platform/desktop/window_module.h"

#include <cerrno>

#include "platform/desktop/sdl_screen.h"

extern "C" {

__attribute__((visibility("default"))) platform::Screen* zelto_open_window(const char* title, int width, int height,
                                                                          int scale, const IconResource* icon,
                                                                          std::string* error) {
  auto* screen = new platform::SdlScreen(width, height, scale);
  if (screen->open(title, icon, program_invocation_short_name)) return screen;
  *error = screen->error();
  delete screen;
  return nullptr;
}

__attribute__((visibility("default"))) void zelto_close_window(platform::Screen* screen) {
  // The pointer must come from zelto_open_window, since the cast is unchecked.
  auto* window = static_cast<platform::SdlScreen*>(screen);
  window->close();
  delete window;
}

}
