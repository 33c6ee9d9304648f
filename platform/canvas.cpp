// Cells, rectangles and the canvas that frames are composed in.
#include <algorithm>
#include <stdexcept>

#include "platform/canvas.h"

namespace platform {

// Rectangles that do not overlap give a width or height of 0, never a negative one: with left
// edges 0 and 8 and right edges 5 and 12, l is 8, r is 5, and the width is max(0, -3) = 0.
Rect Rect::intersect(const Rect& o) const {
  const int l = std::max(x, o.x);
  const int t = std::max(y, o.y);
  const int r = std::min(right(), o.right());
  const int b = std::min(bottom(), o.bottom());
  return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

namespace {

// Nothing that a terminal would act on may be drawn: C0 and C1 controls and DEL.
char32_t printable(char32_t ch) {
  // Surrogates and values past 0x10FFFF have no valid UTF-8 form, so they become '?' too and never
  // reach row() through put().
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000)) {
    return U'?';
  }
  return ch;
}

// Decodes one code point; malformed input yields U+FFFD and advances one byte.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](std::size_t k) {
    // The bounds test comes first, so a sequence cut off by the end of the text fails here instead
    // of reading past it.
    return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  auto bits = [&](std::size_t k) { return static_cast<char32_t>(s[i + k] & 0x3F); };
  if (b0 < 0x80) {
    i += 1;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0 && cont(1)) {
    const char32_t c = (static_cast<char32_t>(b0 & 0x1F) << 6) | bits(1);
    i += 2;
    // An overlong form such as C0 80, which would decode to 0, is consumed whole and gives a
    // single U+FFFD.
    return c >= 0x80 ? c : U'\uFFFD';
  }
  if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    const char32_t c = (static_cast<char32_t>(b0 & 0x0F) << 12) | (bits(1) << 6) | bits(2);
    i += 3;
    return c >= 0x800 ? c : U'\uFFFD';
  }
  if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    const char32_t c = (static_cast<char32_t>(b0 & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
    i += 4;
    // Four bytes can carry values up to 0x1FFFFF; those past 0x10FFFF are returned as they are and
    // only put() replaces them.
    return c >= 0x10000 ? c : U'\uFFFD';
  }
  // A stray continuation byte or an incomplete sequence costs one byte, so the next byte gets its
  // own chance to start a character and the callers' loops always move on.
  i += 1;
  return U'\uFFFD';
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // For example U+20AC: 0x20AC >> 12 is 2, giving E2, and the two lower groups of six bits give
    // 82 and AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u32string decodeText(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) out += decodeUtf8(utf8, i);
  return out;
}

Canvas::Canvas(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      clip_{0, 0, width_, height_},
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

// Cutting the clip to the canvas is what lets put() and line() index cells_ after testing only the
// clip.
void Canvas::setClip(const Rect& r) { clip_ = r.intersect({0, 0, width_, height_}); }

void Canvas::put(int x, int y, char32_t ch, Style style) {
  if (!clip_.contains(x, y)) return;
  Cell& c = cells_[static_cast<std::size_t>(y) * width_ + x];
  c.ch = printable(ch);
  c.style = style;
  // Overwriting a line cell forgets its arms, so a line drawn here later starts afresh instead of
  // joining one no longer visible.
  c.arms = 0;
}

void Canvas::line(int x, int y, uint8_t arms, Style style, const LineGlyphs& glyphs) {
  if (!clip_.contains(x, y)) return;
  Cell& c = cells_[static_cast<std::size_t>(y) * width_ + x];
  const uint8_t merged = static_cast<uint8_t>(c.arms | arms);
  c.ch = glyphs.glyph[merged & 0x0F];
  c.style = style;
  c.arms = merged;
}

int Canvas::text(int x, int y, std::string_view utf8, Style style, int maxCells) {
  int written = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    if (maxCells >= 0 && written >= maxCells) break;
    const char32_t ch = decodeUtf8(utf8, i);
    put(x + written, y, ch, style);
    ++written;
  }
  // Counts the cells the text takes up, including those that put() dropped outside the clip.
  return written;
}

void Canvas::fill(const Rect& r, char32_t ch, Style style) {
  const Rect f = r.intersect(clip_);
  for (int yy = f.y; yy < f.bottom(); ++yy) {
    for (int xx = f.x; xx < f.right(); ++xx) put(xx, yy, ch, style);
  }
}

const Cell& Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("Canvas::at outside the canvas");
  return cells_[static_cast<std::size_t>(y) * width_ + x];
}

std::string Canvas::row(int y) const {
  std::string out;
  for (int x = 0; x < width_; ++x) appendUtf8(out, at(x, y).ch);
  return out;
}

}  // namespace platform
