// SPDX-License-Identifier: MIT
#include "platform/pixels/framebuffer.h"

#include <algorithm>

#include "platform/common/palette.h"
#include "platform/windowing/utf8.h"

namespace platform {

// Draws into a row-major pixel array whose writes end in pixel(), fill() or invert(), which keep
// to the clip. Lines and outlines are one-pixel fills, while dots, glyphs and icons go pixel by
// pixel. text() moves its pen by the advance glyph() returns.
Rgb standardColor(int index) { return kStandardColors[index & 15]; }

Framebuffer::Framebuffer(int width, int height, Rgb fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      clip_{0, 0, width_, height_},
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

// Cutting the clip to the bitmap lets pixel(), fill() and invert() index the array with no bounds
// check of their own.
void Framebuffer::setClip(const Rect& r) { clip_ = r.intersect({0, 0, width_, height_}); }

void Framebuffer::pixel(int x, int y, Rgb c) {
  if (clip_.contains(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Framebuffer::fill(const Rect& r, Rgb c) {
  const Rect a = r.intersect(clip_);
  for (int y = a.y; y < a.bottom(); ++y) {
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + a.x, a.w, c);
  }
}

void Framebuffer::hline(int x, int y, int length, Rgb c) { fill({x, y, length, 1}, c); }
void Framebuffer::vline(int x, int y, int length, Rgb c) { fill({x, y, 1, length}, c); }

void Framebuffer::outline(const Rect& r, Rgb c) {
  if (r.empty()) return;
  hline(r.x, r.y, r.w, c);
  hline(r.x, r.bottom() - 1, r.w, c);
  vline(r.x, r.y, r.h, c);
  vline(r.right() - 1, r.y, r.h, c);
}

void Framebuffer::dotted(const Rect& r, Rgb c) {
  if (r.empty()) return;
  // Walk the outline clockwise so that the dots keep their rhythm round corners.
  int step = 0;
  // The step counts clipped dots too, so a partial repaint keeps the same pattern.
  auto dot = [&](int x, int y) {
    if (step++ % 2 == 0) pixel(x, y, c);
  };
  for (int x = r.x; x < r.right(); ++x) dot(x, r.y);
  for (int y = r.y + 1; y < r.bottom(); ++y) dot(r.right() - 1, y);
  // Without the height test a one-row rectangle would be walked back over its own top edge,
  // filling the gaps between dots.
  for (int x = r.right() - 2; x >= r.x && r.h > 1; --x) dot(x, r.bottom() - 1);
  for (int y = r.bottom() - 2; y > r.y && r.w > 1; --y) dot(r.x, y);
}

void Framebuffer::invert(const Rect& r) {
  const Rect a = r.intersect(clip_);
  for (int y = a.y; y < a.bottom(); ++y) {
    // The XOR is its own undoing: inverting the same area twice restores it.
    for (int x = a.x; x < a.right(); ++x) pixels_[static_cast<std::size_t>(y) * width_ + x] ^= 0xFFFFFF;
  }
}

int Framebuffer::glyph(int x, int y, char32_t ch, Rgb c, const BitmapFont& font) {
  // Nothing raw is drawn: control characters show as '?'.
  const Glyph& g = font.glyph(ch < 0x20 || (ch >= 0x7F && ch < 0xA0) ? U'?' : ch);
  for (int row = 0; row < g.height; ++row) {
    const uint16_t bits = font.rows[g.first + row];
    for (int col = 0; col < g.width; ++col) {
      // Column 0 tests bit 15, column 3 tests 0x1000.
      if ((bits & (0x8000u >> col)) != 0) pixel(x + g.left + col, y + g.top + row, c);
    }
  }
  return g.advance;
}

int Framebuffer::text(int x, int y, std::string_view utf8, Rgb c, const BitmapFont& font, int mnemonic) {
  int pen = x;
  std::size_t byte = 0;  // where the character starts, to find the mnemonic's
  for (char32_t ch : decodeText(utf8)) {
    const int advance = glyph(pen, y, ch, c, font);
    // `mnemonic` is a byte offset, not a character count: in "é&" the second character is at 2. An
    // offset inside a character underlines nothing.
    if (mnemonic >= 0 && static_cast<std::size_t>(mnemonic) == byte) {
      hline(pen, y + font.ascent + 1, std::max(1, advance - 1), c);
    }
    pen += advance;
    byte += ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
  }
  return pen - x;
}

void Framebuffer::icon(int x, int y, const IconResource& icon) {
  for (int row = 0; row < static_cast<int>(icon.pixels.size()); ++row) {
    const std::string& line = icon.pixels[row];
    for (int col = 0; col < static_cast<int>(line.size()); ++col) {
      const char p = line[col];
      // Characters that are not hex digits keep -1 and leave the background showing.
      int index = -1;
      if (p >= '0' && p <= '9') index = p - '0';
      if (p >= 'A' && p <= 'F') index = p - 'A' + 10;
      if (p >= 'a' && p <= 'f') index = p - 'a' + 10;
      if (index >= 0) pixel(x + col, y + row, standardColor(index));
    }
  }
}

}  // namespace platform
