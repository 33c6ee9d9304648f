/*
 * Inverts offset() for one date by linear search over top parts.
 */
#include "reference_search.h"

#include "zelto.h"

int32_t search_top(int32_t day, int32_t year, int32_t high, int32_t* ofout) {
  int32_t top5 = 0;
  *ofout = 0;
  int32_t doneflag = 0;
  if (high == 0) {
    doneflag = 1;
  }
  while (doneflag == 0 && top5 < 999) {
    ++top5;
    int32_t j = 0;
    // Each try overwrites *ofout, so it always belongs to the returned top5.
    offset(day, year, top5, ofout, &j);
    if (j == high) doneflag = 1;
  }
  return top5;
}
