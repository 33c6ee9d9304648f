// SPDX-License-Identifier: MIT
// The screen: the only thing that touches a device. The window system lays out
// dialogs in the screen's device units (units()), paints each frame through the
// painter beginFrame() hands out and shows it with endFrame(); input comes back as
// InputEvents from nextEvent().
//
// Kinds: TerminalScreen (ncurses, a cell screen: cell_screen.h), SdlScreen (a
// desktop window of pixels); tests have a scripted one.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windowing/accessible.h"
#include "platform/windowing/clipboard.h"
#include "platform/windowing/dialog_units.h"
#include "platform/windowing/painter.h"
#include "platform/windowing/windows.h"

namespace platform {

// One input event. Keys use the virtual-key codes of windows.h; `ch` is the
// printable character a key produced (0 when none). Mouse positions are in
// device units of the screen.
struct InputEvent {
  enum class Kind {
    Key,           // vk, ch, shift/ctrl/alt
    Text,          // ch, pasted: typed into the focus if it takes characters, never a key
    MouseDown,     // `button` pressed at (x, y)
    MouseMove,     // the pointer is now at (x, y)
    MouseUp,       // `button` released at (x, y)
    Wheel,         // the wheel turned `wheel` steps at (x, y): positive away from the user
    Resize,        // the screen is now width x height
    Interrupt,     // Ctrl+C, a frame's close button: the active window is asked to close (WM_SYSCOMMAND SC_CLOSE)
    Activated,     // the desktop gave the screen the keyboard
    Deactivated,   //   or took it away: no window of the screen is active on the desktop
    Accessible,    // `request`: an assistive technology asks a window for something
    Timeout,       // nothing came within the wait nextEvent() was given
    End,           // no more input will come
  };
  enum class Button { Left, Middle, Right };
  Kind kind = Kind::End;
  int vk = 0;
  char ch = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  Button button = Button::Left;
  int wheel = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  AccessibleRequest request;
};

// A top-level window as a frame paints it.
struct WindowView {
  HWND handle = 0;
  Rect outer;          // on the screen, frame and all
  Rect client;
  std::string title;   // UTF-8
  bool enabled = true;
};

class Screen {
 public:
  virtual ~Screen() = default;

  // The size in device units.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // What dialog units make in device units, and the frame around a window.
  virtual DeviceUnits units() const = 0;

  // A painter over a fresh frame of width() x height(), valid until endFrame(),
  // which shows what it drew.
  virtual Painter& beginFrame() = 0;
  virtual void endFrame() = 0;
  // The painter a top-level window of this frame is painted with, asked for
  // each shown window from the back: the frame's own (`frame`), or, on a screen
  // that shows a window apart (a box in a desktop window of its own), one of
  // that window's, which endFrame() shows too.
  virtual Painter& windowPainter(const WindowView& view, Painter& frame) {
    (void)view;
    return frame;
  }

  // Waits for the next input event, at most `timeoutMs` milliseconds (-1: for as
  // long as it takes), and returns Kind::Timeout when none came. A screen whose
  // input has ended returns Kind::End from then on.
  virtual InputEvent nextEvent(int timeoutMs) = 0;
  // Whether nextEvent() has an event at hand without waiting: the window system
  // then takes it before showing a frame, so that a burst (a long paste) costs
  // one frame, not one a character.
  virtual bool inputPending() { return false; }
  // Milliseconds on the clock that waits are measured by (any origin).
  virtual int64_t now() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }

  // A refused key or click (an edit that is full, a click on a disabled window).
  virtual void bell() {}

  // The user moves the window that fills the screen (dragging its caption, or
  // Move on its system menu): a screen that is itself a desktop window follows
  // the pointer until the button is released (or, when no button is held, until
  // the next click or key) and says true; others cannot.
  virtual bool beginMove(bool buttonHeld) {
    (void)buttonHeld;
    return false;
  }

  // Where copy, cut and paste go: the desktop's, or one kept in the process.
  virtual Clipboard& clipboard() { return ownClipboard_; }

  // A screen that tells its desktop's assistive technologies about the windows
  // says so, and is then given the accessible tree with every frame, before
  // endFrame().
  virtual bool describesWindows() const { return false; }
  virtual void describe(const AccessibleTree& tree) { (void)tree; }

  // Device units the screen keeps free below the active window, where there is
  // room, for a line of its own (see activeSpan() in platform.h).
  virtual int marginBelow() const { return 0; }

 private:
  ProcessClipboard ownClipboard_;
};

}  // namespace platform
