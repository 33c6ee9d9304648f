// Internal: the one painter of character-cell screens, configured by a glyph set
// (ASCII, or Unicode box drawing) and a palette (colours, or attributes only).
#pragma once

#include <memory>

#include "platform/theme.h"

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

class CellTheme : public Theme {
 public:
  CellTheme(const CellGlyphs& glyphs, const CellPalette& palette) : g_(glyphs), p_(palette) {}

  void desktop(Canvas& c, const Rect& screen) const override;
  void dialogFrame(Canvas& c, const Rect& outer, std::string_view caption, const FrameLook& look) const override;
  void pushButton(Canvas& c, const Rect& r, const Label& label, const ButtonLook& look,
                  bool libraryLook) const override;
  void edit(Canvas& c, const Rect& r, std::string_view text, const EditLook& look) const override;
  void listBox(Canvas& c, const Rect& r, const std::vector<std::string>& items, const ListLook& look) const override;
  void staticText(Canvas& c, const Rect& r, const std::vector<Label>& lines, int align, bool enabled,
                  bool libraryLook) const override;
  void icon(Canvas& c, const Rect& r, const IconResource* icon, bool libraryLook) const override;
  void shade(Canvas& c, const Rect& r, int style) const override;
  void groupBox(Canvas& c, const Rect& r, const Label& label, bool libraryLook) const override;
  void notice(Canvas& c, std::string_view text) const override;

 private:
  void label(Canvas& c, int x, int y, const Label& l, Style style, int maxCells) const;
  void box(Canvas& c, const Rect& r, Style topLeft, Style bottomRight) const;

  CellGlyphs g_;
  CellPalette p_;
};

const CellGlyphs& asciiGlyphs();
const CellGlyphs& unicodeGlyphs();
const CellPalette& colorPalette();
const CellPalette& monochromePalette();

}  // namespace platform
