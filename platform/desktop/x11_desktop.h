// What an X11 desktop says about itself, for the desktop window: whether a
// window manager runs, the screen's density, and how the caret should blink.
// Internal to the SDL window library.
#pragma once

#include <X11/Xlib.h>

#include <string_view>

namespace platform {

struct DesktopSettings {
  bool windowManager = false;
  int dpi = 0;             // Xft.dpi; 0: not said
  int caretBlinkMs = 530;  // one phase of the caret's blink; 0: steady
};

DesktopSettings readDesktopSettings(Display* display);

// Asks the window manager for a dialog's frame: move, minimise and close, and
// no maximise or size box.
void askDialogFrame(Display* display, Window window);

// The Xft.dpi line of a resource database text, 0 when there is none.
int xftDpi(std::string_view resources);

// Whether the Wayland display named in the environment can be reached: its
// socket exists (so that trying it prints nothing).
bool waylandReachable();

}  // namespace platform
