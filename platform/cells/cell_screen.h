// SPDX-License-Identifier: MIT
// A screen of character cells: 3 dialog units a column, 8 a row, painted by the
// cell painter; a kind of it only says how to show a finished canvas.
#pragma once

#include "platform/cells/cell_painter.h"
#include "platform/windowing/screen.h"

namespace platform {

class CellScreen : public Screen {
 public:
  DeviceUnits units() const override { return DeviceUnits::cells(); }
  Painter& beginFrame() override {
    painter_.begin(width(), height());
    return painter_;
  }
  void endFrame() override { present(painter_.canvas(), painter_.caretX(), painter_.caretY()); }

 protected:
  // Plain ASCII in colour until a kind says otherwise.
  void setLook(const CellGlyphs& glyphs, const CellPalette& palette) { painter_.setLook(glyphs, palette); }
  // Shows a finished frame (width() x height()); the caret cell, or -1, -1 for none.
  virtual void present(const Canvas& frame, int caretX, int caretY) = 0;

 private:
  CellPainter painter_{asciiGlyphs(), colorPalette()};
};

}  // namespace platform
