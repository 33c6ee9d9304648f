// SPDX-License-Identifier: MIT
#include <algorithm>

#include "platform/windowing/rect.h"

namespace platform {

// Without overlap a side becomes 0, never negative: x 0, w 4 against x 6, w 2 gives w 0.
Rect Rect::intersect(const Rect& o) const {
  const int l = std::max(x, o.x);
  const int t = std::max(y, o.y);
  const int r = std::min(right(), o.right());
  const int b = std::min(bottom(), o.bottom());
  return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

}  // namespace platform
