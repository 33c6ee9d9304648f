// SPDX-License-Identifier: MIT
// The desktop window as a module of its own (zelto-window.so), which a program
// loads only when it opens a window, so that a program drawn in a terminal maps
// none of the desktop's libraries. These C entries are the whole of it; the
// Screen it hands out is the pixel screen in an SDL window (sdl_screen.h).
#pragma once

#include <string>

#include "platform/windowing/resources.h"
#include "platform/windowing/screen.h"

extern "C" {

// An open window for frames of width x height pixels (scale 0: the screen's
// density), titled `title` with `icon`; null, with a one-line reason in
// `error`, when it cannot open. (Program and module are built together, so
// C++ types pass.)
platform::Screen* zelto_open_window(const char* title, int width, int height, int scale, const IconResource* icon,
                                    std::string* error);
// Closes the window and frees the screen.
void zelto_close_window(platform::Screen* screen);

}

namespace platform {
// The names the entries are looked up by.
inline constexpr const char* kOpenWindowEntry = "zelto_open_window";
inline constexpr const char* kCloseWindowEntry = "zelto_close_window";
// The exit status of a program whose window's display went away (the
// window's module ends it, after a line naming the display).
inline constexpr int kLostDisplayStatus = 3;
}  // namespace platform
