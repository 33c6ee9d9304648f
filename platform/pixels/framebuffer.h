// SPDX-License-Identifier: MIT
// A plain bitmap of 0xRRGGBB pixels with a clip rectangle, and the few things a
// painter draws on it: fills, lines, text in a bitmap font, icons. Pixel screens
// compose their frames here; tests compare it with golden images.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pixels/font.h"
#include "platform/windowing/resources.h"
#include "platform/windowing/rect.h"

namespace platform {

using Rgb = uint32_t;  // 0xRRGGBB

// Windows' 16 standard colours, indexed like platform::Color and icon pixels.
Rgb standardColor(int index);

class Framebuffer {
 public:
  Framebuffer(int width = 0, int height = 0, Rgb fill = 0);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Rgb>& pixels() const { return pixels_; }
  Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Drawing outside the clip is dropped.
  void setClip(const Rect& r);
  void resetClip() { setClip({0, 0, width_, height_}); }
  const Rect& clip() const { return clip_; }

  void pixel(int x, int y, Rgb c);
  void fill(const Rect& r, Rgb c);
  void hline(int x, int y, int length, Rgb c);
  void vline(int x, int y, int length, Rgb c);
  void outline(const Rect& r, Rgb c);
  // Every other pixel of the outline, starting at the top-left: a focus rectangle.
  void dotted(const Rect& r, Rgb c);
  void invert(const Rect& r);

  // UTF-8 text with the line's top-left at (x, y); the character starting at byte
  // `mnemonic` is underlined. Returns the width drawn.
  int text(int x, int y, std::string_view utf8, Rgb c, const BitmapFont& font, int mnemonic = -1);
  // One character the same way; returns its advance.
  int glyph(int x, int y, char32_t ch, Rgb c, const BitmapFont& font);
  // An icon's pixels at (x, y); transparent pixels leave what is there.
  void icon(int x, int y, const IconResource& icon);

  friend bool operator==(const Framebuffer&, const Framebuffer&) = default;

 private:
  int width_;
  int height_;
  Rect clip_;
  std::vector<Rgb> pixels_;
};

}  // namespace platform
