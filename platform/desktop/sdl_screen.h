// The pixel screen in a desktop window (SDL2): the pixel painter's frames at
// their natural size, `scale` times larger on the desktop, and the window's
// keyboard, mouse and clipboard as input. The About box and message boxes are
// drawn inside it, as every window of the layer is composed into the one frame.
// Under a window manager the window shows the dialog's client area and the
// desktop draws the frame around it.
#pragma once

#include <string>

#include "platform/pixels/pixel_painter.h"
#include "platform/windowing/screen.h"
#include "platform/desktop/sdl_window.h"

namespace platform {

class SdlScreen : public Screen {
 public:
  // A screen of width x height pixels (e.g. a main dialog's outer size); scale 0
  // follows the screen's density.
  SdlScreen(int width, int height, int scale = 0) : width_(width), height_(height), scale_(scale) {}

  // Opens the window, titled `title`, with `icon` as the desktop's picture of it.
  // False, with a one-line reason in error(), when there is no display.
  bool open(const std::string& title, const IconResource* icon) {
    return window_.open(title, width_, height_, scale_, icon, PixelMetrics::frame());
  }
  void close() { window_.close(); }
  const std::string& error() const { return window_.error(); }

  int width() const override { return width_; }
  int height() const override { return height_; }
  DeviceUnits units() const override { return pixelUnits(); }
  Painter& beginFrame() override {
    painter_.begin(width_, height_);
    return painter_;
  }
  void endFrame() override { window_.show(painter_.framebuffer(), painter_.caretRect()); }
  InputEvent nextEvent(int timeoutMs) override { return window_.nextEvent(timeoutMs); }
  void bell() override { window_.bell(); }
  bool beginMove(bool buttonHeld) override { return window_.beginMove(buttonHeld); }
  Clipboard& clipboard() override { return window_.clipboard(); }

 private:
  int width_;
  int height_;
  int scale_;
  PixelPainter painter_;
  SdlWindow window_;
};

}  // namespace platform
