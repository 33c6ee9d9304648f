// SPDX-License-Identifier: MIT
#include "top_search.h"

#include "digits.h"
#include "sizes.h"
#include "top_digits.h"

// offset() walks `year mod 16 + 1` steps a pass (top_digits.h). Each step is
// undone by taking from every digit the one now above it, so a top part is
// found by walking back from the high field: one pass back, and one more when
// that preimage begins with a zero (a walk that begins with a zero is no
// candidate; offset() took a second pass there).
//
// The offset comes out of the same walk: offset() adds the last digit of every
// step of every pass, and walking back visits the same states.

namespace {

// Undoes one pass of `steps` steps; returns the sum of the units digits that
// offset() added for it.
int32_t unpass(int32_t dayDigit, int32_t steps, TopDigits& t) {
  int32_t sum = 0;  // [0, 9 * 16]
  for (int32_t s = 0; s < steps; ++s) sum += unstep(dayDigit, t);
  return sum;
}

}  // namespace

int32_t find_top(int32_t day, int32_t year, int32_t high, int32_t* ofout) {
  if (high < 1 || high > scheme::kLargestTop) {
    *ofout = 0;
    return 0;
  }
  int32_t smallest = 1;
  TopDigits t = topDigits(high, countDigits(high, &smallest));
  const int32_t dayDigit = floorMod(day, 10);       // [0, 9]
  const int32_t steps = floorMod(year, scheme::kYearClasses) + 1;     // [1, 16]

  int32_t off = unpass(dayDigit, steps, t);
  if (topValue(t) < smallest) {
    // The top digit moves by the same amount in every pass, so the second
    // preimage cannot begin with a zero as well.
    off += unpass(dayDigit, steps, t);
  }
  off += t.d[0] + t.d[1] + t.d[2];  // offset() starts from the digit sum
  *ofout = off % scheme::kRemainders;  // off <= 27 + 2 * 16 * 9
  return topValue(t);
}
