// SPDX-License-Identifier: MIT
// The fast path's tables, each standing for one of the engine's functions, and
// the scramble pass read from them. Made once, on first use, by fastTables().
#pragma once

#include <cstdint>

#include "sizes.h"

// Six decimal digits, one to a byte, units first.
using PackedDigits = uint64_t;

// Byte-wise (a + b) mod 10 for bytes 0..9.
inline PackedDigits addDigits(PackedDigits a, PackedDigits b) {
  constexpr PackedDigits kOnes = 0x0101010101010101u;
  const PackedDigits sum = a + b;                              // bytes [0, 18]
  const PackedDigits over = ((sum + kOnes * 118) >> 7) & kOnes;  // 1 where a byte is >= 10
  return sum - over * 10;
}

// The number the bytes 0..2 (from = 0) or 3..5 (from = 3) stand for.
inline int32_t digitsValue(PackedDigits p, int from) {
  p >>= 8 * from;
  return static_cast<int32_t>((p & 0xFF) + (p >> 8 & 0xFF) * 10 + (p >> 16 & 0xFF) * 100);
}

// One mixup pass by a multiplier, mod 10^6: digits 0..2 of a value and digits
// 3..5 (given as value / 1000) contribute on their own, as the product has no
// carries.
struct ScrambleTables {
  PackedDigits low[scheme::kTopSplit];
  PackedDigits high[scheme::kTopSplit];
};

// A scrambled value as the value layout splits it: value / 1000 and value % 1000.
struct Halves {
  int32_t high, low;
};

// f1 in the direction of t, for values of one to six digits, given in halves.
inline Halves scrambledHalves(const ScrambleTables& t, Halves value) {
  // The digits' count as f1 counts them, and the bytes that many digits keep.
  const int32_t h = value.high;
  const int32_t l = value.low;
  int n = 6;
  if (h < 100) [[unlikely]]  // nine values in ten have six digits
    n = h >= 10 ? 5 : h >= 1 ? 4 : l >= 100 ? 3 : l >= 10 ? 2 : 1;
  const PackedDigits kept = (PackedDigits{1} << (8 * n)) - 1;
  const PackedDigits lead = PackedDigits{0xFF} << (8 * (n - 1));
  int32_t low = l;
  int32_t high = h;
  for (;;) {
    const PackedDigits p = addDigits(t.low[low], t.high[high]) & kept;
    low = digitsValue(p, 0);
    high = digitsValue(p, 3);
    if ((p & lead) != 0) return {high, low};  // no leading zero: f1 stops here
  }
}

inline Halves scrambledHalves(const ScrambleTables& t, int32_t value) {
  return scrambledHalves(t, Halves{value / scheme::kTopSplit, value % scheme::kTopSplit});
}

inline int32_t scramble(const ScrambleTables& t, Halves value) {
  const Halves h = scrambledHalves(t, value);
  return h.high * scheme::kTopSplit + h.low;
}

struct Entry {
  int32_t start, length;
};

inline constexpr int32_t kChannelValues = 1 << 6;

struct FastTables {
  ScrambleTables encode, decode;
  // interleave: the table index's share of both fields (high << 5 | low) by
  // the slot of its start and length, and the channel value's share.
  int32_t fieldsBySlot[scheme::kTableEntries];
  int32_t fieldsByChannel[kChannelValues];
  // bit_shuffle: the share of (tval << 6 | cval) each field gives.
  int32_t fromHigh[scheme::kHighFields];
  int32_t fromLow[scheme::kLowFields];
  // decodeLookup, for the indexes that have an entry.
  Entry entries[scheme::kTableEntries];
};

FastTables makeFastTables();

// Inline, so that every conversion reads the guard in place instead of calling out.
inline const FastTables& fastTables() {
  static const FastTables made = makeFastTables();
  return made;
}

// The slot of an accepted start and length: half hour by length.
inline int32_t fieldSlot(int32_t start, int32_t length) {
  return (start / scheme::kHour * 2 + (start % scheme::kHour != 0 ? 1 : 0)) * scheme::kLengths +
         length / scheme::kLengthStep - 1;
}

// mixup by multiplier, for the scramble tables.
ScrambleTables scrambleTables(int32_t multiplier);
