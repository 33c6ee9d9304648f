#include "decimal.h"
#include "host.h"
#include "messages.h"
#include "sizes.h"
#include "top_search.h"
#include "zelto.h"

void encodeMain(int32_t month, int32_t day, int32_t year, int32_t channel, int32_t starttime,
                int32_t duration) {
  char code[10] = {};

  year = year % 100;

  if (month < 1 || month > 12 || day < 1 || day > 31) {
    hostWarn(msg::kEncodeDate);
    return;
  }
  if (channel < 1 || channel > scheme::kChannels) {
    hostWarn(msg::kEncodeChannel);
    return;
  }
  int32_t trailers = starttime % 100;  // sign of the dividend: -30 fails here, -100 below
  if (trailers != 0 && trailers != 30) {
    hostWarn(msg::kEncodeMinutes);
    return;
  }
  if (starttime < 0 || starttime > 2330) {
    hostWarn(msg::kEncodeStart);
    return;
  }
  trailers = duration % 30;
  if (trailers != 0 || duration < 30 || duration > 300) {
    hostWarn(msg::kEncodeLength);
    return;
  }

  const int32_t cval = channel - 1;                            // [0, 47]
  const int32_t tblidx = encodeLookup(starttime, duration);    // [0, 479]
  int32_t s4_out = 0;
  int32_t s5_out = 0;
  interleave(tblidx, cval, &s4_out, &s5_out);                  // [0, 943], [0, 31]

  // The top part that the date offset maps onto the high field, and its offset;
  // none (0, offset 0) for a high field of 0.
  int32_t ofout = 0;
  const int32_t top5 = find_top(day, year, s4_out, &ofout);  // [0, 999]

  // The remainder that makes the low-field sum come out as the low field; the
  // sum is at least 2, so 32 consecutive remainders cover every residue.
  int32_t rem = 0;
  for (; rem < 32; ++rem) {
    const int32_t j = (day * (month + 1) + rem + ofout) % 32;
    if (j == s5_out) break;
  }

  const int32_t quo = day - 1;                      // [0, 30]
  const int32_t bot3 = quo * 32 + rem + 1;          // [1, 992]
  const int32_t s1_out = top5 * 1000 + bot3;        // [1, 999992]
  const int32_t newspaper = f1(s1_out);

  longToText(newspaper, code, sizeof code);
  hostShowField(kCodeField, code);
}
