#include "decimal.h"
#include "host.h"
#include "messages.h"
#include "sizes.h"
#include "zelto.h"

void decodeMain(int32_t month_today, int32_t date_today, int32_t year_today, int32_t newspaper) {
  char cChannel[5] = {};
  char cStart[10] = {};
  char cDuration[10] = {};

  year_today = year_today % 100;

  if (month_today < 1 || month_today > 12 || date_today < 1 || date_today > 31) {
    hostWarn(msg::kDecodeDate);
    return;
  }
  if (newspaper < 1 || newspaper > scheme::kLargestCode) {
    hostWarn(msg::kDecodeCode);
    return;
  }

  const int32_t s1_out = f1(newspaper);   // as many digits as the code
  const int32_t bot3 = s1_out % 1000;     // [0, 999]
  const int32_t top5 = s1_out / 1000;     // [0, 999]
  const int32_t quo = (bot3 - 1) / 32;    // [0, 31]; a low part of 0 truncates to 0
  const int32_t rem = (bot3 - 1) % 32;    // [-1, 31]
  const int32_t day_out = quo + 1;        // [1, 32]

  int32_t ofout = 0;
  int32_t mtout = 0;
  if (newspaper >= 1000) {
    offset(day_out, year_today, top5, &ofout, &mtout);
  }

  const int32_t s5_out = (day_out * (month_today + 1) + rem + ofout) % 32;  // [0, 31]

  int32_t tval = 0;
  int32_t cval = 0;
  bit_shuffle(mtout, s5_out, &tval, &cval);
  const int32_t channel_out = cval + 1;  // [1, 64]

  int32_t starttime_out = 0;
  int32_t duration_out = 0;
  decodeLookup(tval, &starttime_out, &duration_out);
  // An index beyond the table has no start or length: show nothing rather than
  // a start of midnight and a length of zero.
  if (tval >= scheme::kTableEntries) {
    return;
  }

  longToText(channel_out, cChannel, sizeof cChannel);
  longToText(starttime_out, cStart, sizeof cStart);
  longToText(duration_out, cDuration, sizeof cDuration);
  hostShowField(kChannelField, cChannel);
  hostShowField(kStartField, cStart);
  hostShowField(kDurationField, cDuration);
}
