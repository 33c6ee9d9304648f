#include "digits.h"
#include "zelto.h"

// Only the last digit of the day and the year mod 16 matter, so both are reduced
// first; for the values the callers pass this changes nothing, and it keeps every
// sum small and every digit in 0..9 for any argument.
int32_t map_top(int32_t day, int32_t year, int32_t top, int32_t digits) {
  if (digits < 1 || digits > 3) {
    return 0;  // a top part has one to three digits
  }
  const int32_t y = floorMod(year, 16);   // [0, 15]
  const int32_t dd = floorMod(day, 10);   // [0, 9]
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

void offset(int32_t day, int32_t year, int32_t top, int32_t* ofout, int32_t* topout) {
  int32_t pwr = 1;
  const int32_t digits = countDigits(top, &pwr);
  if (digits < 1 || digits > 3) {
    // Not a top part: nothing to map.
    *ofout = 0;
    *topout = top;
    return;
  }
  const int32_t passes = floorMod(year, 16);  // [0, 15]

  int32_t off = top / 100 + top / 10 % 10 + top % 10;  // [1, 27]
  int32_t t = top;
  // One pass moves the highest digit by a fixed amount, so a leading zero after
  // the first pass is gone after the second: at most two passes.
  do {
    for (int32_t i = 0; i <= passes; ++i) {
      off += map_top(day, i, t, digits) % 10;
    }
    t = map_top(day, year, t, digits);
  } while (t < pwr);
  *ofout = off % 32;  // off <= 27 + 2 * 16 * 9
  *topout = t;
}
