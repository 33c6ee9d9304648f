// SPDX-License-Identifier: MIT
// The digits of a top part and the single step the date offset is made of: every
// digit becomes the sum, mod 10, of itself and all digits above it, the day's
// last digit on top. map_top applies `year mod 16 + 1` such steps at once; the
// offset walks them one at a time and the encoder walks them back.
#pragma once

#include <cstdint>

struct TopDigits {
  int32_t n;     // [1, 3], fixed for the walk: leading zeros are kept
  int32_t d[3];  // units first, each [0, 9]
};

constexpr TopDigits topDigits(int32_t top, int32_t n) {  // top in [0, 999]
  return {n, {top % 10, top / 10 % 10, top / 100}};
}

constexpr int32_t topValue(const TopDigits& t) { return t.d[2] * 100 + t.d[1] * 10 + t.d[0]; }

// One step back; returns the units digit of the state it undid.
constexpr int32_t unstep(int32_t dayDigit, TopDigits& t) {
  const int32_t units = t.d[0];
  int32_t above = dayDigit;
  for (int32_t k = t.n - 1; k >= 0; --k) {
    const int32_t stepped = t.d[k];
    const int32_t before = stepped - above;  // [-9, 9]
    t.d[k] = before < 0 ? before + 10 : before;
    above = stepped;
  }
  return units;
}
