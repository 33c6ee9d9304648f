// Digit counting shared by the scrambler and the date offset.
#pragma once

#include <cstdint>

// The number of decimal digits of value (0 for values below 1) and, through
// smallest, the smallest number with that many digits (1 when there are none).
// Stops at ten digits, the most a 32-bit value has, so the power never overflows.
inline int32_t countDigits(int32_t value, int32_t* smallest) {
  int32_t count = 0;
  int32_t pwr = 1;
  while (value >= pwr) {
    ++count;
    if (pwr > INT32_MAX / 10) {  // value has ten digits; 10^10 does not fit
      *smallest = pwr;
      return count;
    }
    pwr *= 10;
  }
  *smallest = count == 0 ? 1 : pwr / 10;
  return count;
}

// Remainder in 0..m-1, also for negative a.
inline int32_t floorMod(int32_t a, int32_t m) {
  const int32_t r = a % m;
  return r < 0 ? r + m : r;
}
