// SPDX-License-Identifier: MIT
// A desktop window through SDL2 (not included here) that shows framebuffers and
// turns the desktop's keyboard and mouse into the platform's input events.
//
// The window has the frame's size, `scale` times larger pixel for pixel, and
// keeps it (a dialog has no size box). Under a window manager the desktop draws
// the title bar, so the frame's own outer part (`painted`, the painted frame and
// caption) is left out; without one the painted frame stays and dragging its
// caption moves the window. It opens centred on the work area, its top-left
// always on it. The mouse reports presses, moves and releases (a release or a
// move outside the frame too, at a position outside it) and the wheel; the
// frame's close button is a close request (Kind::Interrupt); focus changes are
// Kind::Activated/Deactivated. The caret blinks here, at the desktop's
// rate, without asking the caller. The last frame is shown again whenever the
// desktop asks for it (exposed) without asking the caller.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pixels/framebuffer.h"
#include "platform/windowing/clipboard.h"
#include "platform/windowing/dialog_units.h"
#include "platform/windowing/resources.h"
#include "platform/windowing/screen.h"

namespace platform {

// A window of the layer shown apart from the dialog, in a desktop window of
// its own (a box, where a window manager frames it): its part of a frame.
struct ApartWindow {
  HWND handle = 0;
  std::string title;  // UTF-8
  Rect client;        // the part of `frame` shown
  const Framebuffer* frame = nullptr;
  std::optional<Rect> caret;
};

class SdlWindow {
 public:
  SdlWindow();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Whether a graphical display is named in the environment (X11 or Wayland).
  static bool displayNamed();

  // Opens a window for frames of width x height pixels; scale 0 follows the
  // screen's density (and fits the work area). False, with a one-line reason in
  // error(), when there is no display to open it on.
  bool open(const std::string& title, int width, int height, int scale, const IconResource* icon,
            const Insets& painted);
  void close();
  const std::string& error() const { return error_; }
  // Whether the desktop draws the window's frame (a window manager runs).
  bool desktopFrames() const;
  int scale() const;

  // Shows `frame` (of the size given to open()) with the caret, if any,
  // blinking, and each of `apart` in its own window, transient for this one
  // and over where it is in the frame; a window no longer among them closes.
  // `enabled`: the dialog takes input (else its close button does nothing and
  // the keyboard goes on to the front box).
  void show(const Framebuffer& frame, const std::optional<Rect>& caret, bool enabled,
            const std::vector<ApartWindow>& apart);
  // Waits for the next event, at most timeoutMs (-1: no limit); mouse
  // positions are in frame pixels.
  // Kind::Accessible (without its request) when the accessibility bus asked
  // something meanwhile (atk_bridge.h).
  InputEvent nextEvent(int timeoutMs);
  // Where a rectangle of the frame in the window of top-level `top` (the
  // dialog's, or its own where it is shown apart) is on the desktop, as far
  // as that window shows it.
  Rect onDesktop(HWND top, const Rect& inFrame) const;
  void bell();
  bool beginMove(bool buttonHeld);
  Clipboard& clipboard();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace platform
