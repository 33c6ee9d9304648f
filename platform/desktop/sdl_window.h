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

#include "platform/pixels/framebuffer.h"
#include "platform/windowing/clipboard.h"
#include "platform/windowing/dialog_units.h"
#include "platform/windowing/resources.h"
#include "platform/windowing/screen.h"

namespace platform {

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

  // Shows `frame` (of the size given to open()) with the caret, if any, blinking.
  void show(const Framebuffer& frame, const std::optional<Rect>& caret);
  // Waits for the next event, at most timeoutMs (-1: no limit); mouse
  // positions are in frame pixels.
  InputEvent nextEvent(int timeoutMs);
  void bell();
  bool beginMove(bool buttonHeld);
  Clipboard& clipboard();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace platform
