// A desktop window through SDL2 (not included here) that shows framebuffers and
// turns the desktop's keyboard and mouse into the platform's input events.
//
// The frame keeps its natural size: a larger window shows it centred on the
// desktop colour, a smaller one cuts it. Everything is drawn `scale` times
// larger, pixel for pixel, for high-density screens. The mouse reports presses,
// moves and releases (a release or a move outside the frame too, at a position
// outside it) and the wheel; the frame's close button is a close request
// (Kind::Interrupt). The last frame is shown again whenever the
// desktop asks for it (exposed, resized) without asking the caller.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/pixels/framebuffer.h"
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

  // Opens a resizable window for frames of width x height pixels. False, with a
  // one-line reason in error(), when there is no display to open it on.
  bool open(const std::string& title, int width, int height, int scale, const IconResource* icon);
  void close();
  const std::string& error() const { return error_; }

  // Shows `frame` (of the size given to open()) on `desktop`.
  void show(const Framebuffer& frame, Rgb desktop);
  // Waits for the next event, at most timeoutMs (-1: no limit); mouse
  // positions are in frame pixels.
  InputEvent nextEvent(int timeoutMs);
  void bell();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace platform
