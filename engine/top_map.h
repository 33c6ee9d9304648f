// SPDX-License-Identifier: MIT
// The date offset's mapping of a top part as constexpr functions, so that the
// scheme's examples are checked as it compiles: map_top's digit sums and the
// walk offset() makes of it.
#pragma once

#include <cstdint>

#include "digits.h"
#include "sizes.h"
#include "top_digits.h"

namespace top_map {

// Only the last digit of the day and the year mod 16 matter, so both are reduced
// first; for the values the callers pass this changes nothing, and it keeps every
// sum small and every digit in 0..9 for any argument.
constexpr int32_t mapTop(int32_t day, int32_t year, int32_t top, int32_t digits) {
  if (digits < 1 || digits > 3) {
    return 0;  // a top part has one to three digits
  }
  const int32_t y = floorMod(year, scheme::kYearClasses);  // [0, 15]
  const int32_t dd = floorMod(day, 10);                    // [0, 9]
  const int32_t d2 = floorMod(top / 100, 10);
  const int32_t d1 = floorMod(top / 10, 10);
  const int32_t d0 = floorMod(top, 10);

  // Binomial coefficients of y+1, y+2, y+3 over 1, 2, 3, each cut to its last digit.
  const int32_t f0 = 1;
  const int32_t f1 = (y + 1) % 10;
  const int32_t f2 = ((y + 1) * (y + 2) / 2) % 10;
  const int32_t f3 = ((y + 1) * (y + 2) * (y + 3) / 6) % 10;

  int32_t n0 = 0;
  int32_t n1 = 0;
  int32_t n2 = 0;
  switch (digits) {
    case 1:
      n0 = (f0 * d0 + f1 * dd) % 10;
      break;
    case 2:
      n0 = (f0 * d0 + f1 * d1 + f2 * dd) % 10;
      n1 = (f0 * d1 + f1 * dd) % 10;
      break;
    default:
      n0 = (f0 * d0 + f1 * d1 + f2 * d2 + f3 * dd) % 10;
      n1 = (f0 * d1 + f1 * d2 + f2 * dd) % 10;
      n2 = (f0 * d2 + f1 * dd) % 10;
      break;
  }
  const int32_t poot = n2 * 100 + n1 * 10 + n0;
  return poot;  // [0, 10^digits - 1]
}

// Adds a to a digit, mod 10; both in [0, 9].
constexpr int32_t addDigit(int32_t digit, int32_t a) {
  const int32_t sum = digit + a;  // [0, 18]
  return sum >= 10 ? sum - 10 : sum;
}

// The walk for a top part of N digits (top_digits.h), kept in registers: steps
// one at a time, adding each new last digit, one pass of `steps` steps, or two
// while the first leaves a leading zero.
template <int N>
constexpr int32_t walk(int32_t dayDigit, int32_t steps, TopDigits& t) {
  int32_t d2 = t.d[2];
  int32_t d1 = t.d[1];
  int32_t d0 = t.d[0];
  int32_t off = 0;  // <= 2 * 16 * 9
  do {
    for (int32_t s = 0; s < steps; ++s) {
      if constexpr (N == 3) {
        d2 = addDigit(d2, dayDigit);
        d1 = addDigit(d1, d2);
      } else if constexpr (N == 2) {
        d1 = addDigit(d1, dayDigit);
      }
      d0 = addDigit(d0, N == 1 ? dayDigit : d1);
      off += d0;
    }
  } while ((N == 3 ? d2 : N == 2 ? d1 : d0) == 0);
  t.d[2] = d2;
  t.d[1] = d1;
  t.d[0] = d0;
  return off;
}

struct Mapped {
  int32_t ofout;   // [0, 31]
  int32_t topout;  // as many digits as the top part
  bool operator==(const Mapped&) const = default;
};

// offset(): a pass adds the last digit of map_top(day, i, t) for i = 0 .. year
// mod 16, which are the states after one, two, ... steps, and ends on the last
// of them; so the walk goes one step at a time. One pass moves the highest digit
// by a fixed amount, so a leading zero after the first pass is gone after the
// second: at most two passes.
constexpr Mapped mapOffset(int32_t day, int32_t year, int32_t top) {
  int32_t pwr = 1;
  const int32_t digits = countDigits(top, &pwr);
  if (digits < 1 || digits > 3) {
    return {0, top};  // not a top part: nothing to map
  }
  const int32_t dayDigit = floorMod(day, 10);                      // [0, 9]
  const int32_t steps = floorMod(year, scheme::kYearClasses) + 1;  // [1, 16]

  TopDigits t = topDigits(top, digits);
  int32_t off = t.d[0] + t.d[1] + t.d[2];  // [1, 27]
  switch (digits) {
    case 1: off += walk<1>(dayDigit, steps, t); break;
    case 2: off += walk<2>(dayDigit, steps, t); break;
    default: off += walk<3>(dayDigit, steps, t); break;
  }
  return {off % scheme::kRemainders, topValue(t)};  // the offset joins the low-field sum
}

}  // namespace top_map
