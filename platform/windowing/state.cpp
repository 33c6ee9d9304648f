// The layer's one State, and starting it afresh.
#include "platform/windowing/platform.h"
#include "platform/windowing/state.h"

namespace platform::detail {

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

int windowCount() { return static_cast<int>(detail::state().windows.size()); }

int lastQuitCode() { return detail::state().lastQuitCode; }

int showCommandOf(HWND hWnd) {
  detail::Window* w = detail::find(hWnd);
  return w == nullptr ? -1 : w->showCommand;
}

int liveProcInstances() {
  int n = 0;
  for (const detail::ProcSlot& slot : detail::state().procSlots) n += slot.live ? 1 : 0;
  return n;
}

}  // namespace platform
