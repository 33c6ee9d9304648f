// SPDX-License-Identifier: MIT
// The host side of the windowing layer: what a program's main() and the tests use
// around the Windows-flavoured API of windows.h. Not for the program's dialogs.
//
//   platform::ScriptedScreen screen;              // or a TerminalScreen
//   platform::attachScreen(&screen);
//   HINSTANCE hInst = platform::createInstance(myResources());
//   int rc = WINMAIN(hInst, 0, "", SW_SHOWNORMAL);
//   platform::reset();                            // everything back to the start
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/windowing/resources.h"
#include "platform/windowing/screen.h"
#include "platform/windowing/windows.h"

namespace platform {

// What the keys do in the active window, for a screen that shows a key line:
// derived from the kind of the focused control and the window's mnemonics.
struct KeyHint {
  std::string keys;    // "Tab", "Up/Down", "Alt+E", "E" (the letter alone)
  std::string action;  // "Next", "Change", "Encode"
  friend bool operator==(const KeyHint&, const KeyHint&) = default;
};
struct KeyHints {
  std::vector<KeyHint> hints;      // moving about and the focused control, in order
  std::vector<KeyHint> mnemonics;  // Alt+letter for each button with one, in template order
  bool close = false;              // Alt+F4 closes the window
};

// The screen to draw on and read from; nullptr (the start) is a headless screen
// that draws nothing and has no input. The screen must outlive its use.
void attachScreen(Screen* screen);
Screen& screen();

// A new running copy of a program with its own resources. Returns its instance
// handle (above 32).
HINSTANCE createInstance(ResourceTable resources, const std::string& moduleName = "PROGRAM");
// The resources of an instance (nullptr for an unknown handle).
ResourceTable* instanceResources(HINSTANCE hInstance);

// Everything back to the start: windows, classes, libraries, procedure instances,
// instances and resources, the message queue, focus; the headless
// screen is attached again.
void reset();

// Composes the frame and presents it now (the message loop does this by itself
// whenever it waits for input).
void redraw();

// What the keys do in the active window now, for a screen that shows them.
KeyHints keyHints();
// Where a line about the active window goes: from its left edge to the bottom of
// every window (a box in front of its owner would otherwise put it inside the
// owner). None when no window is active, or when a window is cut by the screen.
std::optional<Rect> activeSpan();

}  // namespace platform
