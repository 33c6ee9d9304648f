// SPDX-License-Identifier: MIT
#include "ui/resources/icon_sizes.h"

#include <algorithm>
#include <cstddef>

#include "platform/common/palette.h"

namespace {

int paletteIndex(char p) {
  if (p >= '0' && p <= '9') return p - '0';
  if (p >= 'A' && p <= 'F') return p - 'A' + 10;
  if (p >= 'a' && p <= 'f') return p - 'a' + 10;
  return -1;
}

// Premultiplied sums over the source square one target pixel covers, with each
// source pixel weighted by the area it shares with it (in 1/size² units).
struct Coverage {
  int64_t r = 0, g = 0, b = 0, a = 0, whole = 0;
};

Coverage cover(const IconResource& icon, int size, int tx, int ty) {
  Coverage c;
  const int w = icon.width;
  const int h = icon.height;
  // The target pixel spans [tx*w, (tx+1)*w) in source pixels times size.
  for (int sy = ty * h / size; sy * size < (ty + 1) * h && sy < h; ++sy) {
    const int64_t dy = std::min<int64_t>((ty + 1) * h, (sy + 1) * size) - std::max<int64_t>(ty * h, sy * size);
    const std::string& row = icon.pixels[static_cast<std::size_t>(sy)];
    for (int sx = tx * w / size; sx * size < (tx + 1) * w && sx < w; ++sx) {
      const int64_t dx = std::min<int64_t>((tx + 1) * w, (sx + 1) * size) - std::max<int64_t>(tx * w, sx * size);
      const int64_t weight = dx * dy;
      c.whole += weight;
      const int index = paletteIndex(row[static_cast<std::size_t>(sx)]);
      if (index < 0) continue;
      const uint32_t rgb = platform::kStandardColors[index];
      c.r += weight * ((rgb >> 16) & 0xFF);
      c.g += weight * ((rgb >> 8) & 0xFF);
      c.b += weight * (rgb & 0xFF);
      c.a += weight;
    }
  }
  return c;
}

int nearestStandard(uint32_t rgb) {
  int best = 0;
  int64_t bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    const uint32_t s = platform::kStandardColors[i];
    int64_t d = 0;
    for (int shift : {16, 8, 0}) {
      const int64_t e = static_cast<int64_t>((rgb >> shift) & 0xFF) - static_cast<int64_t>((s >> shift) & 0xFF);
      d += e * e;
    }
    if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

uint32_t averaged(const Coverage& c) {
  if (c.a == 0) return 0;
  const auto channel = [&](int64_t sum) { return static_cast<uint32_t>((sum + c.a / 2) / c.a); };
  const auto alpha = static_cast<uint32_t>((c.a * 255 + c.whole / 2) / c.whole);
  return alpha << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

}  // namespace

std::vector<uint32_t> iconColours(const IconResource& icon, int size) {
  std::vector<uint32_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      out[static_cast<std::size_t>(y * size + x)] = averaged(cover(icon, size, x, y));
  return out;
}

std::vector<int> iconIndexes(const IconResource& icon, int size) {
  std::vector<int> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), -1);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Coverage c = cover(icon, size, x, y);
      if (2 * c.a < c.whole) continue;
      out[static_cast<std::size_t>(y * size + x)] = nearestStandard(averaged(c) & 0xFFFFFF);
    }
  }
  return out;
}
