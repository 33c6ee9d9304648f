// SPDX-License-Identifier: MIT
// The encoder and the decoder at the speed of their tables, with integer
// results: the same answers as encodeMain and decodeMain (a sameness test holds
// them to it over every input), but no host, no direction flag, and safe from
// any number of threads. Arguments in the C library's order: year, month, day,
// then the recording. Every table is made by calling the engine's own
// functions; the small ones on first use, the larger ones entry by entry as
// they are asked for, so that one conversion pays for little.
#pragma once

#include <cstdint>

#include "rejection.h"
#include "sizes.h"

struct DecodedRecording {
  int32_t channel;  // [1, 64]
  int32_t start;    // a clock value, 0 to 2330
  int32_t length;   // [30, 300]
};

// The date check both directions make: months 1 to 12, days 1 to 31.
inline bool fastDateAccepted(int32_t month, int32_t day) {
  return month >= 1 && month <= scheme::kMonths && day >= 1 && day <= scheme::kDays;
}

// What a conversion reads of its date, worked out once: fastEncode and
// fastDecode make one a call, a sweep over many recordings one a date. Both go
// through the same definitions of the work. Small enough to travel in registers.
struct FastDate {
  int32_t month, day;  // both 0 for a date fastDateAccepted rejects
  uint32_t topRow;      // where the date's entries begin in the top-part cache
  uint32_t offsetRows;  // where its year class's begin in the offset cache
};

FastDate fastDate(int32_t year, int32_t month, int32_t day);

// fastEncode and fastDecode on a date already worked out.
Rejection fastEncodeOn(FastDate date, int32_t channel, int32_t start, int32_t length, int32_t* code);
Rejection fastDecodeOn(FastDate date, int32_t code, DecodedRecording* out);

// fastEncodeOn for each of count channels from 1 up with one start and length:
// codes[c] and results[c] for channel c + 1. One loop over the same definition,
// in which the compiler makes the checks of start and length once.
void fastEncodeChannels(FastDate date, int32_t start, int32_t length, int32_t count,
                        int32_t* codes, Rejection* results);

// As encodeMain(month, day, year, channel, start, length); *code is written only
// when the result is Rejection::None.
Rejection fastEncode(int32_t year, int32_t month, int32_t day, int32_t channel, int32_t start,
                     int32_t length, int32_t* code);

// As decodeMain(month, day, year, code), the illegal table index a rejection
// like the others; *out is written only when the result is Rejection::None.
Rejection fastDecode(int32_t year, int32_t month, int32_t day, int32_t code, DecodedRecording* out);

// Fills every cache entry now (a few milliseconds), so that processes forked
// afterwards share the whole of them instead of each filling its own.
void fastTablesWhole();
