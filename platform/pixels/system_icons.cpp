// SPDX-License-Identifier: MIT
// The message-box icons, drawn by rule rather than kept as pixel lists: a few
// shapes and the dialog font's letters, rendered once into palette indexes.
#include "platform/pixels/system_icons.h"

#include <algorithm>
#include <cmath>

#include "platform/common/palette.h"
#include "platform/pixels/font.h"
#include "platform/pixels/framebuffer.h"

namespace platform::detail {

namespace {

constexpr int kSize = 32;
constexpr Rgb kClear = 0x010203;  // no palette colour: stays transparent

std::vector<std::string> indexes(const Framebuffer& f) {
  std::vector<std::string> rows;
  for (int y = 0; y < kSize; ++y) {
    std::string row;
    for (int x = 0; x < kSize; ++x) {
      const Rgb c = f.at(x, y);
      char ch = '.';
      for (int i = 0; i < 16 && c != kClear; ++i) {
        if (standardColor(i) == c) ch = "0123456789ABCDEF"[i];
      }
      row += ch;
    }
    rows.push_back(row);
  }
  return rows;
}

// A disc of `fill` with a black rim, centred in the icon.
void disc(Framebuffer& f, Rgb fill) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double d = std::hypot(x - 15.5, y - 15.5);
      if (d <= 14.5) f.pixel(x, y, d > 13.3 ? color::kBlack : fill);
    }
  }
}

// Text in the dialog font, doubled in size, centred.
void bigText(Framebuffer& f, std::string_view text, Rgb c, int y) {
  const BitmapFont& font = dialogFont();
  Framebuffer small(kSize, kSize, kClear);
  const int w = small.text(0, 0, text, c, font);
  const int x0 = (kSize - 2 * w) / 2;
  for (int sy = 0; sy < font.lineHeight; ++sy) {
    for (int sx = 0; sx < w; ++sx) {
      if (small.at(sx, sy) == kClear) continue;
      f.fill({x0 + 2 * sx, y + 2 * sy, 2, 2}, c);
    }
  }
}

}  // namespace

std::vector<std::string> stopIconPixels() {
  Framebuffer f(kSize, kSize, kClear);
  // An octagon: a square with its corners cut along the diagonals.
  for (int y = 1; y < kSize - 1; ++y) {
    for (int x = 1; x < kSize - 1; ++x) {
      const int cut = std::min({x + y, (kSize - 1 - x) + y, x + (kSize - 1 - y), (kSize - 1 - x) + (kSize - 1 - y)});
      if (cut < 10) continue;
      const bool rim = x < 3 || y < 3 || x > kSize - 4 || y > kSize - 4 || cut < 12;
      f.pixel(x, y, rim ? color::kWhite : color::kRed);
    }
  }
  const BitmapFont& font = dialogFont();
  const int w = font.textWidth("STOP");
  f.text((kSize - w) / 2, (kSize - font.lineHeight) / 2 - 1, "STOP", color::kWhite, font);
  return indexes(f);
}

std::vector<std::string> exclamationIconPixels() {
  Framebuffer f(kSize, kSize, kClear);
  disc(f, color::kYellow);
  f.fill({14, 6, 4, 14}, color::kBlack);
  f.fill({14, 23, 4, 3}, color::kBlack);
  return indexes(f);
}

std::vector<std::string> questionIconPixels() {
  Framebuffer f(kSize, kSize, kClear);
  disc(f, color::kWhite);
  bigText(f, "?", color::kDarkBlue, 3);
  return indexes(f);
}

std::vector<std::string> asteriskIconPixels() {
  Framebuffer f(kSize, kSize, kClear);
  disc(f, color::kWhite);
  bigText(f, "i", color::kBlue, 3);
  return indexes(f);
}

}  // namespace platform::detail
