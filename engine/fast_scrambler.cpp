// SPDX-License-Identifier: MIT
// The scramble tables, from mixup: first what each digit at each position
// gives, then the carry-free sums of three of them.
#include <cstddef>

#include "dialog_functions.h"
#include "digits.h"
#include "fast_tables.h"

namespace {

constexpr int kPositions = 6;

PackedDigits pack(int32_t value) {  // value >= 0
  PackedDigits p = 0;
  for (int i = 0; i < kPositions; ++i, value /= 10) p |= PackedDigits(value % 10) << (8 * i);
  return p;
}

}  // namespace

ScrambleTables scrambleTables(int32_t multiplier) {
  PackedDigits digit[kPositions][10];
  for (int p = 0; p < kPositions; ++p)
    for (int32_t d = 0; d < 10; ++d)
      digit[p][d] = pack(mixup(d * kPowersOfTen[p], multiplier) % kPowersOfTen[kPositions]);
  ScrambleTables t{};
  for (int32_t v = 0; v < scheme::kTopSplit; ++v) {
    const auto d0 = static_cast<std::size_t>(v % 10);
    const auto d1 = static_cast<std::size_t>(v / 10 % 10);
    const auto d2 = static_cast<std::size_t>(v / 100);
    t.low[v] = addDigits(addDigits(digit[0][d0], digit[1][d1]), digit[2][d2]);
    t.high[v] = addDigits(addDigits(digit[3][d0], digit[4][d1]), digit[5][d2]);
  }
  return t;
}
