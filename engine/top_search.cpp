#include "top_search.h"

#include "digits.h"

// offset() walks map_top, which applies `year mod 16 + 1` times one step: every
// digit becomes the sum, mod 10, of itself and all digits above it, the day's
// last digit on top. Each step is undone by taking from every digit the one now
// above it, so a top part is found by walking back from the high field: one
// pass back, and one more when that preimage begins with a zero (a walk that
// begins with a zero is no candidate; offset() took a second pass there).
//
// The offset comes out of the same walk: offset() adds the last digit of every
// step of every pass, and walking back visits the same states.

namespace {

struct TopDigits {
  int32_t n;     // [1, 3], fixed for the walk: leading zeros are kept
  int32_t d[3];  // units first, each [0, 9]
};

// Undoes one step; returns the units digit of the state it undid.
int32_t unstep(int32_t dayDigit, TopDigits& t) {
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

// Undoes one pass of `steps` steps; returns the sum of the units digits that
// offset() added for it.
int32_t unpass(int32_t dayDigit, int32_t steps, TopDigits& t) {
  int32_t sum = 0;  // [0, 9 * 16]
  for (int32_t s = 0; s < steps; ++s) sum += unstep(dayDigit, t);
  return sum;
}

int32_t value(const TopDigits& t) { return t.d[2] * 100 + t.d[1] * 10 + t.d[0]; }

}  // namespace

int32_t find_top(int32_t day, int32_t year, int32_t high, int32_t* ofout) {
  if (high < 1 || high > 999) {
    *ofout = 0;
    return 0;
  }
  int32_t smallest = 1;
  TopDigits t{countDigits(high, &smallest), {high % 10, high / 10 % 10, high / 100}};
  const int32_t dayDigit = floorMod(day, 10);       // [0, 9]
  const int32_t steps = floorMod(year, 16) + 1;     // [1, 16]

  int32_t off = unpass(dayDigit, steps, t);
  if (value(t) < smallest) {
    // The top digit moves by the same amount in every pass, so the second
    // preimage cannot begin with a zero as well.
    off += unpass(dayDigit, steps, t);
  }
  off += t.d[0] + t.d[1] + t.d[2];  // offset() starts from the digit sum
  *ofout = off % 32;                // off <= 27 + 2 * 16 * 9
  return value(t);
}
