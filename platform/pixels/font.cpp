// SPDX-License-Identifier: MIT
#include "platform/pixels/font.h"

#include "platform/windowing/utf8.h"

namespace platform {

const Glyph& BitmapFont::glyph(char32_t ch) const {
  const auto index = static_cast<long>(ch) - firstChar;
  // An advance of 0 marks a character the font lacks; it is shown as '?', which the table must
  // therefore hold.
  if (index >= 0 && index < charCount && glyphs[index].advance > 0) return glyphs[index];
  return glyphs['?' - firstChar];
}

int BitmapFont::textWidth(std::string_view utf8) const {
  int w = 0;
  for (char32_t ch : decodeText(utf8)) w += glyph(ch).advance;
  return w;
}

int BitmapFont::baseX() const {
  int sum = 0;
  for (char c = 'A'; c <= 'Z'; ++c) sum += glyph(static_cast<char32_t>(c)).advance;
  for (char c = 'a'; c <= 'z'; ++c) sum += glyph(static_cast<char32_t>(c)).advance;
  // Average of the 52 letters, rounded to nearest: a sum of 338 gives 13, twice the average, and
  // then 7.
  return (sum / 26 + 1) / 2;
}

}  // namespace platform
