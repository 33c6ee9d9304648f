// SPDX-License-Identifier: MIT
// Internal: the screen until a real one is attached. It has the size and units
// of a terminal, draws nothing and has no input (so a modal loop on it ends at
// once, as after a quit).
#pragma once

#include "platform/windowing/screen.h"

namespace platform::detail {

class HeadlessPainter : public Painter {
 public:
  void setClip(const Rect&) override {}
  void clearClip() override {}
  void desktop(const Rect&) override {}
  void frame(const Rect&, std::string_view, const FrameLook&) override {}
  void face(const Rect&, const FrameLook&) override {}
  void edge(const Rect&, Edge) override {}
  void line(const Rect&, Orientation) override {}
  void text(const Rect&, const std::vector<Label>&, Align, bool) override {}
  void icon(const Rect&, const IconResource*) override {}
  void systemIcon(const Rect&, SystemIcon) override {}
  void caret(int, int) override {}
  void groupBox(const Rect&, const Label&) override {}
  void pushButton(const Rect&, const Label&, const ButtonLook&) override {}
  void edit(const Rect&, std::string_view, const EditLook&) override {}
  void list(const Rect&, const std::vector<std::string>&, const ListLook&) override {}
  void menu(const Rect&, const std::vector<MenuItem>&, int, int) override {}
  void tooSmall(int, int) override {}
};

class HeadlessScreen : public Screen {
 public:
  int width() const override { return 80; }
  int height() const override { return 24; }
  DeviceUnits units() const override { return DeviceUnits::cells(); }
  Painter& beginFrame() override { return painter_; }
  void endFrame() override {}
  InputEvent nextEvent(int) override { return {}; }

 private:
  HeadlessPainter painter_;
};

}  // namespace platform::detail
