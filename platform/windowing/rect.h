// SPDX-License-Identifier: MIT
// A rectangle in device units (cells or pixels): left/top inclusive.
#pragma once

namespace platform {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int right() const { return x + w; }   // exclusive
  int bottom() const { return y + h; }  // exclusive
  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
  Rect intersect(const Rect& o) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
