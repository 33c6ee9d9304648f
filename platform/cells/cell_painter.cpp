// SPDX-License-Identifier: MIT
// The painter of character-cell screens.
#include "platform/cells/cell_painter.h"

#include <algorithm>

#include "platform/windowing/dialog_units.h"

namespace platform {

namespace {

// Where the parts of controls are: where the hit tests look for them.
const DeviceUnits kParts = DeviceUnits::cells();

// Counts code points, not bytes, because each takes one cell on the canvas: an accented letter of
// two UTF-8 bytes counts as 1.
int cells(std::string_view utf8) { return static_cast<int>(decodeText(utf8).size()); }

// Returns -1 for anything that is not a hexadecimal digit; the icon code takes that as no colour
// or a transparent pixel.
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

Style withAttr(Style s, uint8_t attr) {
  s.attr = static_cast<uint8_t>(s.attr | attr);
  return s;
}

}  // namespace

void CellPainter::label(int x, int y, const Label& l, Style style, int maxCells) {
  const std::u32string text = decodeText(l.text);
  // A negative maxCells makes n negative and draws nothing, unlike in Canvas::text, where it means
  // no limit.
  const int n = std::min(static_cast<int>(text.size()), maxCells);
  for (int i = 0; i < n; ++i) {
    Style s = style;
    // The mnemonic is a position in code points, as i is, not a byte offset. One that lies at or
    // past n is simply not marked.
    if (i == l.mnemonic) {
      s.attr = static_cast<uint8_t>(s.attr | kUnderline);
      if (p_->colors) s.fg = style.bg == kBlue || style.bg == kDarkBlue ? kYellow : kDarkRed;
    }
    canvas_.put(x + i, y, text[static_cast<std::size_t>(i)], s);
  }
}

void CellPainter::box(const Rect& r, Style topLeft, Style bottomRight) {
  // Below two cells either way, opposite corners would fall on the same cell and merge into a
  // wrong glyph.
  if (r.w < 2 || r.h < 2) return;
  const int x1 = r.right() - 1;
  const int y1 = r.bottom() - 1;
  canvas_.line(r.x, r.y, kArmDown | kArmRight, topLeft, g_->lines);
  canvas_.line(x1, r.y, kArmDown | kArmLeft, topLeft, g_->lines);
  canvas_.line(r.x, y1, kArmUp | kArmRight, bottomRight, g_->lines);
  canvas_.line(x1, y1, kArmUp | kArmLeft, bottomRight, g_->lines);
  // The sides stop short of the corners. Since line() merges arms, running over the top left
  // corner (down | right = 10) would add a left arm and turn it into a tee (14).
  for (int x = r.x + 1; x < x1; ++x) {
    canvas_.line(x, r.y, kArmLeft | kArmRight, topLeft, g_->lines);
    canvas_.line(x, y1, kArmLeft | kArmRight, bottomRight, g_->lines);
  }
  for (int y = r.y + 1; y < y1; ++y) {
    canvas_.line(r.x, y, kArmUp | kArmDown, topLeft, g_->lines);
    canvas_.line(x1, y, kArmUp | kArmDown, bottomRight, g_->lines);
  }
}

void CellPainter::begin(int width, int height) {
  // The new canvas has blank cells and a clip covering all of it, so this has to come before the
  // drawing of a frame; whatever was drawn before is lost. A caret at -1 means there is none.
  canvas_ = Canvas(width, height);
  caretX_ = caretY_ = -1;
}

void CellPainter::desktop(const Rect& screen) { canvas_.fill(screen, U' ', p_->desktop); }

void CellPainter::frame(const Rect& o, std::string_view caption, const FrameLook& look) {
  if (o.w < 2 || o.h < 2) return;
  const Style top = look.active ? p_->captionActive : p_->caption;
  const int x1 = o.right() - 1;
  const int y1 = o.bottom() - 1;
  // The frame is drawn with put(), not line(), so its cells have no arms and a rule that later
  // touches the border replaces the cell instead of forming a junction.
  canvas_.put(o.x, o.y, g_->frameTopLeft, top);
  canvas_.put(x1, o.y, g_->frameTopRight, top);
  for (int x = o.x + 1; x < x1; ++x) canvas_.put(x, o.y, g_->frameTop, top);
  for (int y = o.y + 1; y < y1; ++y) {
    canvas_.put(o.x, y, g_->frameSide, p_->frame);
    canvas_.put(x1, y, g_->frameSide, p_->frame);
  }
  canvas_.put(o.x, y1, g_->frameBottomLeft, p_->frame);
  canvas_.put(x1, y1, g_->frameBottomRight, p_->frame);
  for (int x = o.x + 1; x < x1; ++x) canvas_.put(x, y1, g_->frameBottom, p_->frame);

  int from = o.x + 1;
  if (look.closeBox && o.w >= 6) {
    canvas_.text(o.x + 1, o.y, g_->closeBox, top, 3);
    // The close box covers columns 1 to 3 of the frame; starting at 5 keeps a piece of the top
    // border in column 4 between it and the caption.
    from = o.x + 5;
  }
  if (!caption.empty() && x1 - from > 3) {  // centred, clear of the close box and the corners
    const std::string text = " " + std::string(caption) + " ";
    // n never exceeds x1 - from, which keeps the bounds of the clamp below in order.
    const int n = std::min(cells(text), x1 - from);
    // In a frame 20 wide at column 0 with a close box, from is 5 and x1 is 19. A 5-letter caption
    // has n = 7 and sits centred at 6; a 12-letter one has n = 14, would start at 3, and is pushed
    // right to 5.
    const int x = std::clamp(o.x + (o.w - n) / 2, from, x1 - n);
    canvas_.text(x, o.y, text, withAttr(top, kBold), n);
  }
}

void CellPainter::face(const Rect& r, const FrameLook&) { canvas_.fill(r, U' ', p_->face); }

void CellPainter::pushButton(const Rect& r, const Label& l, const ButtonLook& look) {
  // The first match wins: disabled hides focus, and focus hides the default look. A focused
  // default button can still be told by its label, which is made bold below.
  const Style body = !look.enabled                    ? p_->buttonDisabled
                     : (look.focused || look.pressed) ? p_->buttonFocused
                     : look.isDefault                 ? p_->buttonDefault
                                                      : p_->button;
  // The shadow takes one column and one row of the rectangle, so a button of a single row or under
  // four columns goes without.
  const bool shadow = g_->shadows && r.h >= 2 && r.w >= 4;
  const int bodyW = shadow ? r.w - 1 : r.w;
  const int bodyH = shadow ? r.h - 1 : 1;
  // With a shadow the label is centred in the body alone: three rows leave a body of two, and the
  // label goes on the first. Without one, three rows put it on the middle row, the only one
  // painted.
  const int labelRow = shadow ? r.y + (bodyH - 1) / 2 : r.y + (r.h - 1) / 2;
  // Pressed, a button with a shadow sinks onto it: one cell to the right, none cast.
  const int x0 = shadow && look.pressed ? r.x + 1 : r.x;
  if (shadow && look.pressed) {
    // The whole rectangle is cleared to the face first, because the shifted body leaves the left
    // column and the bottom row uncovered.
    canvas_.fill({r.x, r.y, r.w, r.h}, U' ', p_->face);
    canvas_.fill({x0, r.y, bodyW, bodyH}, U' ', body);
  } else if (shadow) {
    canvas_.fill({r.x, r.y, bodyW, bodyH}, U' ', body);
    // The shadow glyphs fill only part of a cell, so the rest must show the face behind the
    // button; the background in the shadow's own style is not used.
    const Style s{p_->shadow.fg, p_->face.bg, p_->shadow.attr};
    canvas_.put(r.x + bodyW, r.y, g_->shadowRight, s);
    for (int y = r.y + 1; y < r.y + bodyH; ++y) canvas_.put(r.x + bodyW, y, U'\u2588', s);
    // Starts one column in, and the right side starts with its own glyph on the top row, so the
    // shadow appears shifted right and down from the body.
    for (int x = r.x + 1; x <= r.x + bodyW; ++x) canvas_.put(x, r.y + bodyH, g_->shadowBelow, s);
  } else {
    canvas_.fill({r.x, labelRow, bodyW, 1}, U' ', body);
  }
  // The two brackets need a cell each, and the room between them must not be negative for the
  // centring below.
  if (bodyW < 2) return;
  canvas_.put(x0, labelRow, U'[', body);
  canvas_.put(x0 + bodyW - 1, labelRow, U']', body);
  const int inner = bodyW - 2;
  const int n = std::min(cells(l.text), inner);
  // Without a shadow to sink onto, the label moves, as a pressed label does in pixels.
  const int nudge = !shadow && look.pressed && inner - n >= 2 ? 1 : 0;
  label(x0 + 1 + (inner - n) / 2 + nudge, labelRow, l, look.isDefault ? withAttr(body, kBold) : body, n);
}

void CellPainter::edit(const Rect& r, std::string_view text, const EditLook& look) {
  const Style field = !look.enabled ? Style{p_->disabledText.fg, p_->field.bg, p_->disabledText.attr}
                      : look.focused ? p_->fieldFocused
                                     : p_->field;
  // The margin comes from the same units as the hit tests, so a click lands on the character drawn
  // there. An edit narrower than its two margins gets no text area.
  const int inner = std::max(0, r.w - 2 * kParts.editMargin);
  canvas_.put(r.x, r.y, U'[', p_->face);
  canvas_.put(r.right() - 1, r.y, U']', p_->face);
  canvas_.fill({r.x + kParts.editMargin, r.y, inner, 1}, U' ', field);
  const std::u32string t = decodeText(text);
  // Text is shown from its first character and cut at the right margin; there is no scrolling.
  for (int i = 0; i < std::min(inner, static_cast<int>(t.size())); ++i) {
    // The selection is half open and counted in code points: 1 to 3 in 1234 marks the 2 and the 3.
    // Without focus it is not shown.
    const bool sel = look.focused && i >= look.selStart && i < look.selEnd;
    canvas_.put(r.x + kParts.editMargin + i, r.y, t[static_cast<std::size_t>(i)], sel ? p_->selection : field);
  }
}

void CellPainter::list(const Rect& r, const std::vector<std::string>& items, const ListLook& look) {
  const Style field = look.focused ? p_->fieldFocused : p_->field;
  auto itemStyle = [&](int index) {
    if (index != look.selected) return field;
    return look.focused ? withAttr(p_->listSelected, kBold) : p_->listSelected;
  };
  const bool bar = look.spinner || look.scrollBar;
  // A spinner gives up two columns to its arrows, which stand side by side, and a scroll bar gives
  // up one.
  const int textW = std::max(0, r.w - (look.spinner ? 2 : bar ? 1 : 0));
  const int rows = look.spinner ? 1 : r.h;
  for (int row = 0; row < rows; ++row) {
    const int index = look.top + row;
    const Style s = itemStyle(index);
    // Every row is filled before its text, so the selected item is a bar across the full text
    // width and rows past the last item are blank.
    canvas_.fill({r.x, r.y + row, textW, 1}, U' ', s);
    if (index >= 0 && index < static_cast<int>(items.size())) {
      // The text starts one column in, hence textW - 1. The lower bound of 0 matters: a negative
      // count would mean no limit to Canvas::text and let the item run over the arrows.
      canvas_.text(r.x + 1, r.y + row, items[static_cast<std::size_t>(index)], s, std::max(0, textW - 1));
    }
  }
  if (look.spinner && r.w >= 2) {
    // A held arrow shows reversed while the pointer is over it.
    const auto arrow = [&](bool pressed) { return pressed ? withAttr(p_->arrows, kReverse) : p_->arrows; };
    canvas_.put(r.right() - 2 * kParts.arrowWidth, r.y, g_->up, arrow(look.upPressed));
    canvas_.put(r.right() - kParts.arrowWidth, r.y, g_->down, arrow(look.downPressed));
  } else if (look.scrollBar) {
    for (int row = 0; row < r.h; ++row) {
      // The top row is tested first, so a bar one row high shows only the up arrow. The track is
      // the same throughout and does not show the position.
      const char32_t ch = row == 0 ? g_->up : row == r.h - 1 ? g_->down : g_->track;
      canvas_.put(r.right() - 1, r.y + row, ch, p_->arrows);
    }
  }
}

void CellPainter::menu(const Rect& r, const std::vector<MenuItem>& items, int itemHeight, int selected) {
  canvas_.fill(r, U' ', p_->field);
  box(r, p_->field, p_->field);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const MenuItem& item = items[static_cast<std::size_t>(i)];
    const Style s = i == selected ? p_->listSelected : p_->field;
    // The first item is just below the top border. Items are not checked against the height of r,
    // so the caller has to size it for all of them.
    const int y = r.y + 1 + i * itemHeight;
    canvas_.fill({r.x + 1, y, r.w - 2, 1}, U' ', s);
    // Two columns are kept free on each side, one for the border and one blank.
    label(r.x + 2, y, item.label, s, r.w - 4);
    const int n = cells(item.shortcut);
    // The shortcut ends two columns before the right edge, in line with the label's margin, and is
    // drawn last, so it covers the end of a label too long for both.
    if (n > 0) canvas_.text(r.right() - 2 - n, y, item.shortcut, s, n);
  }
}

void CellPainter::text(const Rect& r, const std::vector<Label>& lines, Align align, bool enabled) {
  const Style s = enabled ? p_->face : p_->disabledText;
  for (int i = 0; i < std::min(r.h, static_cast<int>(lines.size())); ++i) {
    const Label& l = lines[static_cast<std::size_t>(i)];
    // Limiting n to the width keeps x inside r for each alignment. Centred in 10 columns, 4
    // characters start at column 3; 14 are cut to 10 and start at column 0.
    const int n = std::min(cells(l.text), r.w);
    const int x = align == Align::Center ? r.x + (r.w - n) / 2 : align == Align::Right ? r.right() - n : r.x;
    label(x, r.y + i, l, s, n);
  }
}

void CellPainter::systemIcon(const Rect& r, SystemIcon which) {
  // In ASCII, so that every cell look can draw them.
  static const IconResource hand{5, 3, {}, {{"/---\\", "99999"}, {"| X |", "99F99"}, {"\\---/", "99999"}}, {}};
  // Each row pairs its characters with as many colour digits, indexes into the 16 colours in
  // hexadecimal: 3 is dark yellow and a dot leaves the face's own colour.
  static const IconResource exclamation{5, 3, {}, {{" /^\\ ", ".333."}, {"/ ! \\", "33033"}, {"-----", "33333"}}, {}};
  static const IconResource question{5, 3, {}, {{" .-. ", ".CCC."}, {"( ? )", "CCCCC"}, {" '-' ", ".CCC."}}, {}};
  static const IconResource asterisk{5, 3, {}, {{" .-. ", ".CCC."}, {"( i )", "CCCCC"}, {" '-' ", ".CCC."}}, {}};
  switch (which) {
    case SystemIcon::Hand: return icon(r, &hand);
    case SystemIcon::Question: return icon(r, &question);
    case SystemIcon::Exclamation: return icon(r, &exclamation);
    case SystemIcon::Asterisk: return icon(r, &asterisk);
  }
}

void CellPainter::icon(const Rect& r, const IconResource* icon) {
  if (icon == nullptr) return;
  // The icon's own rendition, at its own size; without Unicode glyphs its ASCII
  // one, where it has one.
  const std::vector<IconCellRow>& cells =
      !g_->unicode && !icon->asciiCells.empty() ? icon->asciiCells : icon->cells;
  if (!cells.empty()) {
    // The rendition is neither scaled nor cut to r; only the canvas clip limits it, so a control
    // smaller than the icon is overdrawn.
    for (std::size_t row = 0; row < cells.size(); ++row) {
      const std::u32string text = decodeText(cells[row].text);
      const std::string& colors = cells[row].colors;
      for (std::size_t i = 0; i < text.size(); ++i) {
        // A colour string shorter than its text is allowed: the remaining characters keep the face
        // colour.
        const int color = i < colors.size() ? hexDigit(colors[i]) : -1;
        Style s = p_->face;
        if (color >= 0 && p_->colors) s.fg = static_cast<uint8_t>(color);
        // Blanks are skipped, so whatever was drawn there before shows through.
        if (text[i] != U' ') canvas_.put(r.x + static_cast<int>(i), r.y + static_cast<int>(row), text[i], s);
      }
    }
    return;
  }
  // Besides skipping icons without a picture, this keeps the divisions by r.w and r.h below from
  // dividing by zero.
  if (icon->pixels.empty() || icon->width <= 0 || icon->height <= 0 || r.empty()) return;
  // Downsampled to the control: each cell shows two pixels, one above the other.
  auto pixel = [&](int px, int py) {
    // -1 stands for a transparent pixel. Missing rows, rows that end early and characters that are
    // not hexadecimal digits all count as one.
    if (py < 0 || py >= static_cast<int>(icon->pixels.size())) return -1;
    const std::string& row = icon->pixels[static_cast<std::size_t>(py)];
    return px < static_cast<int>(row.size()) ? hexDigit(row[static_cast<std::size_t>(px)]) : -1;
  };
  for (int cy = 0; cy < r.h; ++cy) {
    for (int cx = 0; cx < r.w; ++cx) {
      const int px = cx * icon->width / r.w;
      // A 32 by 32 icon in 8 by 4 cells: the cell at column 3, row 1 reads pixel column 3 * 32 / 8
      // = 12, and pixel rows 2 * 32 / 8 = 8 and 3 * 32 / 8 = 12.
      const int top = pixel(px, (2 * cy) * icon->height / (2 * r.h));
      const int bottom = pixel(px, (2 * cy + 1) * icon->height / (2 * r.h));
      if (top < 0 && bottom < 0) continue;
      if (g_->halfBlocks && p_->colors) {
        // U+2580 paints the upper half in the foreground colour and leaves the lower half to the
        // background, so one cell carries both pixels. A transparent half takes the face's
        // background.
        const Style s{static_cast<uint8_t>(top < 0 ? p_->face.bg : top),
                      static_cast<uint8_t>(bottom < 0 ? p_->face.bg : bottom), kNone};
        canvas_.put(r.x + cx, r.y + cy, U'\u2580', s);
      } else {
        canvas_.put(r.x + cx, r.y + cy, U'#', p_->face);
      }
    }
  }
}

void CellPainter::edge(const Rect& r, Edge edge) {
  // Dark above and left with light below and right looks sunken, and the reverse raised. The
  // monochrome palette has the same style for both shades, so there the two edges look alike.
  if (edge == Edge::Recessed) {
    box(r, p_->shadeDark, p_->shadeLight);
  } else {
    box(r, p_->shadeLight, p_->shadeDark);
  }
}

void CellPainter::line(const Rect& r, Orientation o) {
  if (o == Orientation::Horizontal) {
    // Each cell gets both arms, the end cells too, so a rule whose end lies on the side of a box
    // makes a full crossing there (12 | 3 = 15), not a tee.
    for (int x = r.x; x < r.right(); ++x) canvas_.line(x, r.y, kArmLeft | kArmRight, p_->shadeDark, g_->lines);
  } else {
    for (int y = r.y; y < r.bottom(); ++y) canvas_.line(r.x, y, kArmUp | kArmDown, p_->shadeDark, g_->lines);
  }
}

void CellPainter::caret(int x, int y) {
  // A position off the canvas is ignored and leaves the caret where it was, so the stored one is
  // either -1 or a real cell.
  if (x < 0 || y < 0 || x >= canvas_.width() || y >= canvas_.height()) return;
  caretX_ = x;
  caretY_ = y;
}

void CellPainter::groupBox(const Rect& r, const Label& l) {
  box(r, p_->face, p_->face);
  // The label must follow the box, as it replaces part of the top line. The corner and one line
  // cell remain on each side of it, which is why a box of four columns or fewer has none.
  if (!l.text.empty() && r.w > 4) label(r.x + 2, r.y, l, p_->face, r.w - 4);
}

void CellPainter::tooSmall(int width, int height) {
  const std::string text = "Terminal too small (needs " + std::to_string(width) + "x" + std::to_string(height) + ")";
  const int y = canvas_.height() - 1;
  // A canvas without rows has no bottom line to write on.
  if (y < 0) return;
  if (caretY_ == y) caretX_ = caretY_ = -1;  // the notice covers it
  canvas_.fill({0, y, canvas_.width(), 1}, U' ', p_->notice);
  canvas_.text(0, y, text, p_->notice, canvas_.width());
}

// --- Glyph sets and palettes ------------------------------------------------

const CellGlyphs& asciiGlyphs() {
  // The first 16 entries are indexed by the arms: 1 to 3 have only vertical arms, 4, 8 and 12 only
  // horizontal ones, and each other mix is a plus sign.
  static const CellGlyphs g{
      {{U' ', U'|', U'|', U'|', U'-', U'+', U'+', U'+', U'-', U'+', U'+', U'+', U'-', U'+', U'+', U'+'}},
      U'+', U'+', U'+', U'+', U'=', U'-', U'|',
      "[-]",
      U'^', U'v', U':',
      false, U' ', U' ',
      false, false};
  return g;
}

const CellGlyphs& unicodeGlyphs() {
  // The order of the line glyphs is fixed by the arm bits: a top left corner is down | right = 2 +
  // 8 = 10, which finds U+250C. The close box must be three cells wide, as frame() allows it no
  // more.
  static const CellGlyphs g{
      {{U' ', U'\u2502', U'\u2502', U'\u2502', U'\u2500', U'\u2518', U'\u2510', U'\u2524', U'\u2500', U'\u2514',
        U'\u250C', U'\u251C', U'\u2500', U'\u2534', U'\u252C', U'\u253C'}},
      U'\u2554', U'\u2557', U'\u255A', U'\u255D', U'\u2550', U'\u2550', U'\u2551',
      "[\u25A0]",
      U'\u25B2', U'\u25BC', U'\u2591',
      true, U'\u2584', U'\u2580',
      true, true};
  return g;
}

const CellPalette& colorPalette() {
  // Being static, the palette is built once and outlives every painter, so a pointer to it stays
  // valid.
  static const CellPalette p{
      .desktop = {kWhite, kDarkCyan, kNone},
      .frame = {kBlack, kLightGray, kNone},
      .caption = {kBlack, kLightGray, kNone},
      .captionActive = {kWhite, kDarkBlue, kNone},
      .face = {kBlack, kLightGray, kNone},
      .disabledText = {kDarkGray, kLightGray, kNone},
      .button = {kBlack, kCyan, kNone},
      .buttonDefault = {kWhite, kDarkCyan, kNone},
      .buttonFocused = {kWhite, kBlue, kBold},
      .buttonDisabled = {kDarkGray, kCyan, kNone},
      .shadow = {kBlack, kLightGray, kNone},
      .field = {kBlack, kWhite, kNone},
      .fieldFocused = {kWhite, kBlue, kNone},
      .selection = {kBlue, kWhite, kNone},
      .listSelected = {kWhite, kDarkGray, kNone},
      .arrows = {kBlack, kCyan, kNone},
      .shadeDark = {kDarkGray, kLightGray, kNone},
      .shadeLight = {kWhite, kLightGray, kNone},
      .notice = {kBlack, kYellow, kNone},
      .colors = true,
  };
  return p;
}

// Attributes only: white on black, marked by reverse, bold, dim and underline.
const CellPalette& monochromePalette() {
  constexpr Style plain{kWhite, kBlack, kNone};
  constexpr auto with = [](uint8_t attr) { return Style{kWhite, kBlack, attr}; };
  // States that can meet need different attributes here: a selection is underlined without reverse
  // to stand out in a focused, reversed field, and a selected item adds an underline to the
  // reverse for the same reason.
  static const CellPalette p{
      .desktop = plain,
      .frame = plain,
      .caption = plain,
      .captionActive = with(kReverse),
      .face = plain,
      .disabledText = with(kDim),
      .button = plain,
      .buttonDefault = with(kBold),
      .buttonFocused = with(kReverse),
      .buttonDisabled = with(kDim),
      .shadow = plain,
      .field = with(kUnderline),
      .fieldFocused = with(kReverse),
      .selection = with(kUnderline),
      .listSelected = with(kReverse | kUnderline),
      .arrows = plain,
      .shadeDark = plain,
      .shadeLight = plain,
      .notice = with(kReverse),
      .colors = false,
  };
  return p;
}

}  // namespace platform
