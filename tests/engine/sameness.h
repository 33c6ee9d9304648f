// SPDX-License-Identifier: MIT
// The fast path against encodeMain and decodeMain, input by input. This file's
// program is the engine's host: it keeps the first warning and the fields a
// call writes, as the dialog would show them.
#pragma once

#include <cstdint>
#include <string>

struct Tally {
  uint64_t checked = 0;
  uint64_t mismatches = 0;
  std::string first;  // the first mismatch, described
};

// One input each; a mismatch is counted in tally.
void compareDecode(int32_t month, int32_t day, int32_t year, int32_t code, Tally& tally);
void compareEncode(int32_t month, int32_t day, int32_t year, int32_t channel, int32_t start,
                   int32_t length, Tally& tally);

// Whole slices of the domain: every month and every year class of 84..99 for
// the codes first..last; every channel, start time and length on a date.
void compareDecodes(int32_t first, int32_t last, Tally& tally);
void compareEncodes(int32_t month, int32_t day, int32_t year, Tally& tally);

// The rejection order: every combination of values at and beyond the bounds of
// each argument, in both directions.
void compareRejections(Tally& tally);

inline constexpr int32_t kFirstYear = 84;  // 84..99: every year class
