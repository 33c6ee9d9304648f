// SPDX-License-Identifier: MIT
// What a Wayland compositor offers, asked before SDL is: SDL 2.26 dies of
// SIGSEGV on one without a seat, where the program could have used the
// terminal. Internal to the desktop window library.
#pragma once

#include <string>

struct wl_display;

namespace platform {

// Whether the Wayland display named in the environment can hold the window:
// it answers, with a seat and the desktop shell (xdg_wm_base). Else false,
// with the reason in `why`.
bool waylandUsable(std::string& why);

// Whether the connection `display` (SDL's) has failed: the compositor is gone.
bool waylandBroken(wl_display* display);

}  // namespace platform
