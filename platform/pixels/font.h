// SPDX-License-Identifier: MIT
// A bitmap font compiled into the program: the dialog font of pixel screens.
// Its glyphs come from a Debian bitmap font converted at build time
// (platform/fonts/), so nothing is read from the system at run time.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// One glyph: its bits sit `left` pixels right of the pen and `top` rows below
// the top of the text line; each row is 16 bits, the leftmost pixel the highest.
struct Glyph {
  int8_t advance = 0;
  int8_t left = 0;
  int8_t top = 0;
  uint8_t width = 0;
  uint8_t height = 0;
  uint16_t first = 0;  // index of its first row in BitmapFont::rows
};

struct BitmapFont {
  int lineHeight = 0;  // a text line, the leading included
  int ascent = 0;      // from the line's top to the base line
  int firstChar = 0;
  int charCount = 0;
  const Glyph* glyphs = nullptr;
  const uint16_t* rows = nullptr;
  const char* name = nullptr;       // the font's own name (XLFD)
  const char* copyright = nullptr;  // its copyright notice, as the font carries it

  // The glyph of a code point; what the font lacks draws as '?'.
  const Glyph& glyph(char32_t ch) const;
  // UTF-8 text, one glyph per code point.
  int textWidth(std::string_view utf8) const;
  // Dialog base units: the average width of A-Z and a-z, rounded as Windows
  // does, and the line height.
  int baseX() const;
  int baseY() const { return lineHeight; }
};

// The 8-point sans serif of dialogs (generated from platform/fonts/).
const BitmapFont& dialogFont();

}  // namespace platform
