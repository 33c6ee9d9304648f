// SPDX-License-Identifier: MIT
#include "dialog_functions.h"
#include "top_map.h"

int32_t map_top(int32_t day, int32_t year, int32_t top, int32_t digits) {
  return top_map::mapTop(day, year, top, digits);
}

void offset(int32_t day, int32_t year, int32_t top, int32_t* ofout, int32_t* topout) {
  const top_map::Mapped m = top_map::mapOffset(day, year, top);
  *ofout = m.ofout;
  *topout = m.topout;
}

// One pass, and two: 2 maps to 0 in the first, which begins with a zero.
static_assert(top_map::mapTop(15, 93, 123, 3) == 116);
static_assert(top_map::mapOffset(15, 93, 123) == top_map::Mapped{26, 116});
static_assert(top_map::mapOffset(19, 97, 2) == top_map::Mapped{20, 8});
