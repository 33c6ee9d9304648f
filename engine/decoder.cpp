// SPDX-License-Identifier: MIT
#include "decimal.h"
#include "dialog_functions.h"
#include "host.h"
#include "messages.h"
#include "packing.h"
#include "sizes.h"
#include "top_map.h"
#include "value_layout.h"

namespace {

// The worked example of encoder.cpp back: the code 2486 of June 95 descrambles
// into 2466, which holds the day 15, the top part 2 and the remainder 17; the
// date maps the top part onto the high field 2 with the offset 10; the fields
// give back table index 2 (19:30 for 30 minutes) and channel value 4.
constexpr value_layout::Parts kExample = value_layout::split(2466);
static_assert(kExample == value_layout::Parts{2, 15, 17});
constexpr top_map::Mapped kExampleHigh = top_map::mapOffset(kExample.day_out, 95, kExample.top5);
static_assert(kExampleHigh == top_map::Mapped{10, 2});
static_assert(packing::unpack(kExampleHigh.topout, value_layout::lowFieldSum(kExample.day_out, 6, kExample.rem,
                                                                             kExampleHigh.ofout)) ==
              packing::Unpacked{2, 4});

}  // namespace

void decodeMain(int32_t month_today, int32_t date_today, int32_t year_today, int32_t newspaper) {
  char cChannel[5] = {};
  char cStart[10] = {};
  char cDuration[10] = {};

  year_today = year_today % 100;

  if (month_today < 1 || month_today > scheme::kMonths || date_today < 1 ||
      date_today > scheme::kDays) {
    hostWarn(msg::kDecodeDate);
    return;
  }
  if (newspaper < 1 || newspaper > scheme::kLargestCode) {
    hostWarn(msg::kDecodeCode);
    return;
  }

  const int32_t s1_out = f1(newspaper);   // as many digits as the code
  const auto [top5, day_out, rem] = value_layout::split(s1_out);

  int32_t ofout = 0;
  int32_t mtout = 0;
  if (newspaper >= scheme::kTopSplit) {  // a code of four digits or more has a top part
    offset(day_out, year_today, top5, &ofout, &mtout);
  }

  const int32_t s5_out = value_layout::lowFieldSum(day_out, month_today, rem, ofout);  // [0, 31]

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
