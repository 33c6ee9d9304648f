// SPDX-License-Identifier: MIT
#include "support/reference.h"

#include "engine/dialog_functions.h"
#include "engine/digits.h"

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
    offset(day, year, top5, ofout, &j);
    if (j == high) doneflag = 1;
  }
  return top5;
}

int32_t literal_f1(int32_t inval) {
  int32_t pwr = 1;
  countDigits(inval, &pwr);
  int32_t hashval = inval;
  do {
    hashval = mixup(hashval, decode != 0 ? 68150631 : 9371) % (pwr * 10);
  } while (hashval < pwr);
  return hashval;
}

void literal_offset(int32_t day, int32_t year, int32_t top, int32_t* ofout, int32_t* topout) {
  int32_t pwr = 1;
  const int32_t digits = countDigits(top, &pwr);
  int32_t off = top / 100 + top / 10 % 10 + top % 10;
  int32_t t = top;
  do {
    for (int32_t i = 0; i <= year % 16; ++i) off += map_top(day, i, t, digits) % 10;
    t = map_top(day, year, t, digits);
  } while (t < pwr);
  *ofout = off % 32;
  *topout = t;
}
