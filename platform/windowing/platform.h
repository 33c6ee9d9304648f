// The host side of the windowing layer: what a program's main() and the tests use
// around the Windows-flavoured API of windows.h. Not for the program's dialogs.
//
//   platform::ScriptedScreen screen;              // or a TerminalScreen
//   platform::attachScreen(&screen);
//   HINSTANCE hInst = platform::createInstance(myResources());
//   int rc = WINMAIN(hInst, 0, "", SW_SHOWNORMAL);
//   platform::reset();                            // everything back to the start
#pragma once

#include <stdexcept>
#include <string>

#include "platform/windowing/resources.h"
#include "platform/windowing/screen.h"
#include "platform/windowing/windows.h"

namespace platform {

// Thrown when input ends inside a modal loop (DialogBox or an interactive
// message box): the text names the dialog that is still open.
class InputExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The screen to draw on and read from; nullptr (the start) is a headless screen
// that draws nothing, answers message boxes with their default button and has no
// input. The screen must outlive its use.
void attachScreen(Screen* screen);
Screen& screen();

// A new running copy of a program with its own resources. Returns its instance
// handle (above 32).
HINSTANCE createInstance(ResourceTable resources, const std::string& moduleName = "PROGRAM");
// The resources of an instance (nullptr for an unknown handle), e.g. to leave one
// out after createInstance.
ResourceTable* instanceResources(HINSTANCE hInstance);

// Everything back to the start: windows, classes, libraries, procedure instances,
// instances and resources, the message queue, focus, failure hooks; the headless
// screen is attached again.
void reset();

// Composes the frame and presents it now (the message loop does this by itself
// whenever it waits for input).
void redraw();

// What the keys do in the active window now: the screen's key line shows these.
KeyHints keyHints();

// --- Test hooks and inspection ---

// Makes LoadLibrary(name) fail (return 2) while set.
void setLibraryLoadFails(const std::string& name, bool fails = true);
// How often `name` is loaded now (0: not loaded).
int libraryLoadCount(const std::string& name);
// Procedure instances made and not yet freed.
int liveProcInstances();
// Windows that exist (top-level and child).
int windowCount();
// The last ShowWindow command given to a window, -1 if none (or no such window).
int showCommandOf(HWND hWnd);
// The exit code of the last WM_QUIT that GetMessage returned, -1 if none yet.
int lastQuitCode();

}  // namespace platform
