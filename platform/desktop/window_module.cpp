// The module's entries: the pixel screen in an SDL window; see window_module.h.
#include "platform/desktop/window_module.h"

#include <cstdio>

#include "platform/desktop/sdl_screen.h"

extern "C" {

__attribute__((visibility("default"))) platform::Screen* zelto_open_window(const char* title, int width, int height,
                                                                          int scale, const IconResource* icon,
                                                                          char* error, std::size_t errorSize) {
  auto* screen = new platform::SdlScreen(width, height, scale);
  if (screen->open(title, icon)) return screen;
  if (errorSize > 0) std::snprintf(error, errorSize, "%s", screen->error().c_str());
  delete screen;
  return nullptr;
}

__attribute__((visibility("default"))) void zelto_close_window(platform::Screen* screen) {
  auto* window = static_cast<platform::SdlScreen*>(screen);
  window->close();
  delete window;
}

}
