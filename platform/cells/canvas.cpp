// SPDX-License-Identifier: MIT
// Cells and the canvas that frames are composed in.
#include <algorithm>
#include <stdexcept>

#include "platform/cells/canvas.h"
#include "platform/windowing/utf8.h"

namespace platform {

namespace {

// Nothing that a terminal would act on may be drawn: C0 and C1 controls and DEL.
char32_t printable(char32_t ch) {
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000)) {
    return U'?';
  }
  return ch;
}

}  // namespace

// Negative sizes become 0 before cells_ is sized from the members, which works because width_ and
// height_ are declared ahead of cells_.
Canvas::Canvas(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      clip_{0, 0, width_, height_},
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

// A clip reaching past the canvas is cut to it; put() and line() rely on that, as they make no
// other bounds check.
void Canvas::setClip(const Rect& r) { clip_ = r.intersect({0, 0, width_, height_}); }

void Canvas::put(int x, int y, char32_t ch, Style style) {
  if (!clip_.contains(x, y)) return;
  Cell& c = cells_[static_cast<std::size_t>(y) * width_ + x];
  c.ch = printable(ch);
  c.style = style;
  c.arms = 0;
}

void Canvas::line(int x, int y, uint8_t arms, Style style, const LineGlyphs& glyphs) {
  if (!clip_.contains(x, y)) return;
  Cell& c = cells_[static_cast<std::size_t>(y) * width_ + x];
  // A horizontal rule (4 | 8 = 12) over a vertical one (1 | 2 = 3) gives 15, the glyph of a full
  // crossing.
  const uint8_t merged = static_cast<uint8_t>(c.arms | arms);
  c.ch = glyphs.glyph[merged & 0x0F];
  c.style = style;
  c.arms = merged;
}

int Canvas::text(int x, int y, std::string_view utf8, Style style, int maxCells) {
  int written = 0;
  // decodeUtf8 advances i itself. Text that starts left of the clip is still decoded and counted,
  // so its visible part lands in the right columns.
  for (std::size_t i = 0; i < utf8.size();) {
    if (maxCells >= 0 && written >= maxCells) break;
    const char32_t ch = decodeUtf8(utf8, i);
    put(x + written, y, ch, style);
    ++written;
  }
  return written;
}

void Canvas::fill(const Rect& r, char32_t ch, Style style) {
  const Rect f = r.intersect(clip_);
  for (int yy = f.y; yy < f.bottom(); ++yy) {
    for (int xx = f.x; xx < f.right(); ++xx) put(xx, yy, ch, style);
  }
}

const Cell& Canvas::at(int x, int y) const {
  // The test is against the whole canvas, not the clip, so cells outside the clip can still be
  // read.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("Canvas::at outside the canvas");
  return cells_[static_cast<std::size_t>(y) * width_ + x];
}

std::string Canvas::row(int y) const {
  std::string out;
  for (int x = 0; x < width_; ++x) appendUtf8(out, at(x, y).ch);
  return out;
}

}  // namespace platform
