// SPDX-License-Identifier: MIT
// How a descrambled code holds a recording, as constexpr functions shared by
// the encoder and the decoder: value = top * 1000 + low part, the low part
// 32 * (day - 1) + remainder + 1, and the sum that both reduce onto the low field.
#pragma once

#include <cstdint>

#include "sizes.h"

namespace value_layout {

// The month that multiplies is the month plus one.
constexpr int32_t lowFieldSum(int32_t day, int32_t month, int32_t rem, int32_t ofout) {
  return (day * (month + 1) + rem + ofout) % scheme::kRemainders;
}

// The remainder that makes the low-field sum come out as the low field. The sum
// is at least 2, so consecutive remainders cover every residue.
constexpr int32_t remainderFor(int32_t day, int32_t month, int32_t ofout, int32_t t2c1) {
  int32_t rem = 0;
  for (; rem < scheme::kRemainders; ++rem) {
    if (lowFieldSum(day, month, rem, ofout) == t2c1) break;
  }
  return rem;  // [0, 31]
}

// The low part, value % kTopSplit.
constexpr int32_t lowPart(int32_t day, int32_t rem) {
  const int32_t quo = day - 1;                  // [0, 30]
  return quo * scheme::kRemainders + rem + 1;  // [1, 992]
}

constexpr int32_t assemble(int32_t top5, int32_t day, int32_t rem) {
  return top5 * scheme::kTopSplit + lowPart(day, rem);  // [1, 999992]
}

struct Parts {
  int32_t top5;     // [0, 999]
  int32_t day_out;  // [1, 32]
  int32_t rem;      // [-1, 31]
  bool operator==(const Parts&) const = default;
};

// A value already split at kTopSplit into its top part and its low part.
constexpr Parts splitParts(int32_t top5, int32_t bot3) {
  const int32_t quo = (bot3 - 1) / scheme::kRemainders;   // [0, 31]; a low part of 0 truncates to 0
  const int32_t rem = (bot3 - 1) % scheme::kRemainders;   // [-1, 31]
  return {top5, quo + 1, rem};
}

constexpr Parts split(int32_t s1_out) {
  return splitParts(s1_out / scheme::kTopSplit,   // [0, 999]
                    s1_out % scheme::kTopSplit);  // [0, 999]
}

}  // namespace value_layout
