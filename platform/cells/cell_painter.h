// SPDX-License-Identifier: MIT
// The painter of character-cell screens, configured by a glyph set (ASCII, or
// Unicode box drawing) and a palette (colours, or attributes only). It draws into
// a Canvas that the cell screen then shows.
#pragma once

#include "platform/cells/canvas.h"
#include "platform/windowing/painter.h"

namespace platform {

struct CellGlyphs {
  LineGlyphs lines;  // panels, rules, group boxes (junctions merge)
  char32_t frameTopLeft, frameTopRight, frameBottomLeft, frameBottomRight, frameTop, frameBottom, frameSide;
  const char* closeBox;  // three cells
  char32_t up, down, track;
  bool shadows;     // buttons cast a shadow (needs the block glyphs below)
  char32_t shadowRight, shadowBelow;  // '▄', '▀'
  bool halfBlocks;  // icons without a cell rendition are downsampled to '▀' cells
  bool unicode;     // glyphs beyond 7-bit ASCII can be drawn
};

struct CellPalette {
  Style desktop, frame, caption, captionActive, face, disabledText;
  Style button, buttonDefault, buttonFocused, buttonDisabled, shadow;
  Style field, fieldFocused, selection, listSelected, arrows;
  Style shadeDark, shadeLight, notice;
  bool colors;  // false: only the attributes count
};

class CellPainter : public Painter {
 public:
  CellPainter(const CellGlyphs& glyphs, const CellPalette& palette) : g_(&glyphs), p_(&palette) {}

  void setLook(const CellGlyphs& glyphs, const CellPalette& palette) {
    g_ = &glyphs;
    p_ = &palette;
  }
  // Starts a frame of width x height blank cells, without a caret.
  void begin(int width, int height);
  const Canvas& canvas() const { return canvas_; }
  int caretX() const { return caretX_; }  // -1: no caret
  int caretY() const { return caretY_; }

  void setClip(const Rect& r) override { canvas_.setClip(r); }
  void clearClip() override { canvas_.setClip({0, 0, canvas_.width(), canvas_.height()}); }
  void desktop(const Rect& screen) override;
  void frame(const Rect& outer, std::string_view caption, const FrameLook& look) override;
  void face(const Rect& r, const FrameLook& look) override;
  void edge(const Rect& r, Edge edge) override;
  void line(const Rect& r, Orientation o) override;
  void text(const Rect& r, const std::vector<Label>& lines, Align align, bool enabled) override;
  void icon(const Rect& r, const IconResource* icon) override;
  void systemIcon(const Rect& r, SystemIcon icon) override;
  void caret(int x, int y) override;
  void groupBox(const Rect& r, const Label& label) override;
  void pushButton(const Rect& r, const Label& label, const ButtonLook& look) override;
  void edit(const Rect& r, std::string_view text, const EditLook& look) override;
  void list(const Rect& r, const std::vector<std::string>& items, const ListLook& look) override;
  void menu(const Rect& r, const std::vector<MenuItem>& items, int itemHeight, int selected) override;
  void tooSmall(int width, int height) override;

 private:
  void label(int x, int y, const Label& l, Style style, int maxCells);
  void box(const Rect& r, Style topLeft, Style bottomRight);

  const CellGlyphs* g_;
  const CellPalette* p_;
  Canvas canvas_;
  int caretX_ = -1;
  int caretY_ = -1;
};

const CellGlyphs& asciiGlyphs();
const CellGlyphs& unicodeGlyphs();
const CellPalette& colorPalette();
const CellPalette& monochromePalette();

}  // namespace platform
