// SPDX-License-Identifier: MIT
// The layer's one State, and starting it afresh.
#include "platform/windowing/headless_screen.h"
#include "platform/windowing/platform.h"
#include "platform/windowing/state.h"

namespace platform::detail {

Screen& headlessScreen() {
  static HeadlessScreen screen;
  return screen;
}

State& state() {
  static State s;
  if (!s.ready) {  // the start, and after every reset
    s.ready = true;
    registerBuiltinClasses();
    registerLibraries();
  }
  return s;
}

}  // namespace platform::detail

namespace platform {

void reset() { detail::state() = detail::State{}; }

void attachScreen(Screen* screen) { detail::state().attached = screen; }

Screen& screen() { return detail::state().screen(); }

}  // namespace platform
