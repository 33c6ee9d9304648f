// SPDX-License-Identifier: MIT
// Digit counting shared by the scrambler and the date offset.
#pragma once

#include <cstdint>

// 10^0 to 10^9, every power of ten a 32-bit value holds.
inline constexpr int32_t kPowersOfTen[10] = {1,      10,      100,      1000,      10000,
                                             100000, 1000000, 10000000, 100000000, 1000000000};

// The number of decimal digits of value (0 for values below 1) and, through
// smallest, the smallest number with that many digits (1 when there are none).
// Stops at ten digits, the most a 32-bit value has.
constexpr int32_t countDigits(int32_t value, int32_t* smallest) {
  int32_t count = 0;
  while (count < 10 && value >= kPowersOfTen[count]) ++count;
  *smallest = kPowersOfTen[count == 0 ? 0 : count - 1];
  return count;
}

// Remainder in 0..m-1, also for negative a.
constexpr int32_t floorMod(int32_t a, int32_t m) {
  const int32_t r = a % m;
  return r < 0 ? r + m : r;
}
