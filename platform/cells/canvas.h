// SPDX-License-Identifier: MIT
// A grid of character cells, the frame a cell painter draws into and a cell
// screen shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windowing/rect.h"
#include "platform/windowing/utf8.h"

namespace platform {

// Colours: Windows' standard 16-colour palette, which is also the ANSI order.
enum Color : uint8_t {
  kBlack, kDarkRed, kDarkGreen, kDarkYellow, kDarkBlue, kDarkMagenta, kDarkCyan, kLightGray,
  kDarkGray, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite,
};

enum Attr : uint8_t {
  kNone = 0,
  kBold = 1,
  kReverse = 2,
  kUnderline = 4,
  kDim = 8,
};

struct Style {
  uint8_t fg = kBlack;
  uint8_t bg = kLightGray;
  uint8_t attr = kNone;
  friend bool operator==(const Style&, const Style&) = default;
};

struct Cell {
  char32_t ch = U' ';
  Style style;
  uint8_t arms = 0;  // for line cells: kArmUp | kArmDown | kArmLeft | kArmRight
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Lines: a cell of a box or a rule has arms; drawing a line over another merges
// them, so that touching frames meet in proper junctions.
enum Arm : uint8_t { kArmUp = 1, kArmDown = 2, kArmLeft = 4, kArmRight = 8 };
struct LineGlyphs {
  char32_t glyph[16];  // indexed by the arms
};

// A grid of cells with a clip rectangle. Text is UTF-8; every code point takes
// one cell, and control characters are drawn as '?' so that nothing raw ever
// reaches a device.
class Canvas {
 public:
  Canvas(int width = 0, int height = 0);
  int width() const { return width_; }
  int height() const { return height_; }

  void put(int x, int y, char32_t ch, Style style);
  // Writes text from (x, y), at most maxCells cells (-1: to the clip edge). Returns the cells written.
  int text(int x, int y, std::string_view utf8, Style style, int maxCells = -1);
  void fill(const Rect& r, char32_t ch, Style style);
  // Draws a line cell with the given arms, merged with the arms already there.
  void line(int x, int y, uint8_t arms, Style style, const LineGlyphs& glyphs);

  // Clipping: drawing outside clip() is dropped.
  void setClip(const Rect& r);
  const Rect& clip() const { return clip_; }

  const Cell& at(int x, int y) const;
  std::string row(int y) const;  // as UTF-8, trailing blanks kept

 private:
  int width_;
  int height_;
  Rect clip_;
  std::vector<Cell> cells_;
};

}  // namespace platform
