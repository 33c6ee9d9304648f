// SPDX-License-Identifier: MIT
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

// One phase of the caret's blink from the XSETTINGS manager's settings (the
// bytes of _XSETTINGS_SETTINGS): Net/CursorBlink 0 is steady (0), else half
// of Net/CursorBlinkTime, else Windows' 530 ms.
int caretBlinkMs(std::string_view xsettings);

// The Xft.dpi line of a resource database text, 0 when there is none.
int xftDpi(std::string_view resources);

// The modifier bits of a key event's state that AltGr (ISO Level 3 shift, or
// Mode_switch) sets on the keyboard's layout now; 0 where no key does. Right
// Alt is Alt, not AltGr, where the layout puts Alt_R on it.
unsigned levelThreeMask(Display* display);

// Whether the Wayland display named in the environment can be reached: its
// socket exists (so that trying it prints nothing).
bool waylandReachable();

}  // namespace platform
