// SPDX-License-Identifier: MIT
#include "decimal.h"
#include "dialog_functions.h"
#include "host.h"
#include "messages.h"
#include "packing.h"
#include "sizes.h"
#include "top_map.h"
#include "top_search.h"
#include "value_layout.h"

namespace {

// A worked example: 15 June 95, channel 5, 19:30 for 30 minutes, which the
// table holds at index 2. Its fields; the first top part that the date maps
// onto the high field (1 is not), with its offset; the remainder; and the value,
// which scrambles into the code 2486.
constexpr packing::Fields kExampleFields = packing::pack(2, 5 - 1);
static_assert(kExampleFields == packing::Fields{2, 4});
static_assert(top_map::mapOffset(15, 95, 1).topout != kExampleFields.t8c5);
constexpr top_map::Mapped kExampleTop = top_map::mapOffset(15, 95, 2);
static_assert(kExampleTop == top_map::Mapped{10, kExampleFields.t8c5});
constexpr int32_t kExampleRem = value_layout::remainderFor(15, 6, kExampleTop.ofout, kExampleFields.t2c1);
static_assert(kExampleRem == 17);
static_assert(value_layout::assemble(2, 15, kExampleRem) == 2466);

}  // namespace

void encodeMain(int32_t month, int32_t day, int32_t year, int32_t channel, int32_t starttime,
                int32_t duration) {
  char code[10] = {};

  year = year % 100;

  if (month < 1 || month > scheme::kMonths || day < 1 || day > scheme::kDays) {
    hostWarn(msg::kEncodeDate);
    return;
  }
  if (channel < 1 || channel > scheme::kChannels) {
    hostWarn(msg::kEncodeChannel);
    return;
  }
  int32_t trailers = starttime % scheme::kHour;  // sign of the dividend: -30 fails here, -100 below
  if (trailers != 0 && trailers != scheme::kHalfHour) {
    hostWarn(msg::kEncodeMinutes);
    return;
  }
  if (starttime < 0 || starttime > scheme::kLatestStart) {
    hostWarn(msg::kEncodeStart);
    return;
  }
  trailers = duration % scheme::kLengthStep;
  if (trailers != 0 || duration < scheme::kShortestLength || duration > scheme::kLongestLength) {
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

  const int32_t rem = value_layout::remainderFor(day, month, ofout, s5_out);  // [0, 31]
  const int32_t s1_out = value_layout::assemble(top5, day, rem);             // [1, 999992]
  const int32_t newspaper = f1(s1_out);

  longToText(newspaper, code, sizeof code);
  hostShowField(kCodeField, code);
}
