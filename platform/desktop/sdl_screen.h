// SPDX-License-Identifier: MIT
// The pixel screen in a desktop window (SDL2): the pixel painter's frames at
// their natural size, `scale` times larger on the desktop, and the window's
// keyboard, mouse and clipboard as input. The screen is the size of the dialog
// that fills it. Under a window manager the window shows the dialog's client
// area and the desktop draws the frame around it, and every other window (the
// About box, message boxes) is shown apart, in a desktop window of its own with
// the desktop's frame; without one they are drawn inside, over the dialog.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/pixels/pixel_painter.h"
#include "platform/windowing/screen.h"
#include "platform/desktop/atk_bridge.h"
#include "platform/desktop/sdl_window.h"

namespace platform {

class SdlScreen : public Screen {
 public:
  // A screen of width x height pixels (e.g. a main dialog's outer size); scale 0
  // follows the screen's density.
  SdlScreen(int width, int height, int scale = 0) : width_(width), height_(height), scale_(scale) {}

  // Opens the window, titled `title`, with `icon` as the desktop's picture of it.
  // False, with a one-line reason in error(), when there is no display.
  // `name`: the program's, as the accessibility bus shows it.
  bool open(const std::string& title, const IconResource* icon, const std::string& name = "") {
    if (!window_.open(title, width_, height_, scale_, icon, PixelMetrics::frame())) return false;
    atk::start(name.empty() ? title : name, [this](HWND top, const Rect& r) { return window_.onDesktop(top, r); });
    return true;
  }
  void close() {
    atk::stop();
    window_.close();
  }
  const std::string& error() const { return window_.error(); }

  int width() const override { return width_; }
  int height() const override { return height_; }
  DeviceUnits units() const override { return pixelUnits(); }
  Painter& beginFrame() override {
    painter_.begin(width_, height_);
    mainEnabled_ = true;
    for (auto& [h, a] : apart_) a.seen = false;
    return painter_;
  }
  Painter& windowPainter(const WindowView& view, Painter& frame) override {
    if (view.outer == Rect{0, 0, width_, height_}) mainEnabled_ = view.enabled;
    if (!window_.desktopFrames() || view.outer == Rect{0, 0, width_, height_}) return frame;
    Apart& a = apart_[view.handle];
    a.seen = true;
    a.window = ApartWindow{view.handle, view.title, view.client, nullptr, {}};
    a.painter.begin(width_, height_);
    return a.painter;
  }
  void endFrame() override {
    std::vector<ApartWindow> shown;
    for (auto it = apart_.begin(); it != apart_.end();) {
      if (!it->second.seen) {
        it = apart_.erase(it);
        continue;
      }
      ApartWindow w = it->second.window;
      w.frame = &it->second.painter.framebuffer();
      w.caret = it->second.painter.caretRect();
      shown.push_back(std::move(w));
      ++it;
    }
    window_.show(painter_.framebuffer(), painter_.caretRect(), mainEnabled_, shown);
  }
  InputEvent nextEvent(int timeoutMs) override {
    InputEvent e;
    e.kind = InputEvent::Kind::Accessible;
    if (!atk::requestWaiting()) e = window_.nextEvent(timeoutMs);
    if (e.kind == InputEvent::Kind::Accessible && !atk::takeRequest(e.request)) e.kind = InputEvent::Kind::Timeout;
    return e;
  }
  bool describesWindows() const override { return atk::running(); }
  void describe(const AccessibleTree& tree) override { atk::update(tree); }
  void bell() override { window_.bell(); }
  bool beginMove(bool buttonHeld) override { return window_.beginMove(buttonHeld); }
  Clipboard& clipboard() override { return window_.clipboard(); }

 private:
  int width_;
  int height_;
  int scale_;
  PixelPainter painter_;
  SdlWindow window_;
  bool mainEnabled_ = true;
  struct Apart {
    PixelPainter painter;
    ApartWindow window;
    bool seen = false;
  };
  std::map<HWND, Apart> apart_;
};

}  // namespace platform
