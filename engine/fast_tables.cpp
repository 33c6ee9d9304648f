// SPDX-License-Identifier: MIT
// The fast path's small tables, read once from mixup, interleave, bit_shuffle,
// encodeLookup and decodeLookup. A few thousand entries: made whole on first use.
#include "fast_tables.h"

#include "dialog_functions.h"
#include "multipliers.h"

FastTables makeFastTables() {
  FastTables t{};
  t.encode = scrambleTables(kEncodeMultiplier);
  t.decode = scrambleTables(kDecodeMultiplier);
  for (int32_t halfHour = 0; halfHour < scheme::kStartTimes; ++halfHour) {
    const int32_t start = halfHour / 2 * scheme::kHour + halfHour % 2 * scheme::kHalfHour;
    for (int32_t length = scheme::kShortestLength; length <= scheme::kLongestLength;
         length += scheme::kLengthStep) {
      int32_t high = 0;
      int32_t low = 0;
      interleave(encodeLookup(start, length), 0, &high, &low);
      t.fieldsBySlot[fieldSlot(start, length)] = high << 5 | low;
    }
  }
  for (int32_t cval = 0; cval < kChannelValues; ++cval) {
    int32_t high = 0;
    int32_t low = 0;
    interleave(0, cval, &high, &low);
    t.fieldsByChannel[cval] = high << 5 | low;
  }
  for (int32_t v = 0; v < scheme::kHighFields; ++v) {
    int32_t tval = 0;
    int32_t cval = 0;
    bit_shuffle(v, 0, &tval, &cval);
    t.fromHigh[v] = tval << 6 | cval;
  }
  for (int32_t v = 0; v < scheme::kLowFields; ++v) {
    int32_t tval = 0;
    int32_t cval = 0;
    bit_shuffle(0, v, &tval, &cval);
    t.fromLow[v] = tval << 6 | cval;
  }
  // Only the indexes that have an entry: the others warn.
  for (int32_t i = 0; i < scheme::kTableEntries; ++i)
    decodeLookup(i, &t.entries[i].start, &t.entries[i].length);
  return t;
}
