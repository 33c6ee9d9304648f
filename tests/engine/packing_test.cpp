// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/dialog_functions.h"

namespace {

// Checks interleave and bit_shuffle as inverse repackings of the same 15 bits: a 9-bit and a 6-bit
// value on one side, a 10-bit and a 5-bit field on the other. Worked pairs pin where bits land,
// full sweeps make the round trip from both sides, and a last sweep takes the narrower ranges
// 0..479 and 0..47.
TEST(Interleave, WorkedExamples) {
  struct Case { int32_t tblidx, cval, t8c5, t2c1; };
  const Case cases[] = {
      {0, 0, 0, 0},      {1, 0, 0, 1},     {0, 1, 0, 2},      {8, 3, 1, 10},
      {256, 32, 768, 0}, {479, 47, 943, 31},
  };
  for (const Case& c : cases) {
    int32_t hi = -1, lo = -1;
    interleave(c.tblidx, c.cval, &hi, &lo);
    EXPECT_EQ(hi, c.t8c5) << c.tblidx << "," << c.cval;
    EXPECT_EQ(lo, c.t2c1) << c.tblidx << "," << c.cval;
  }
}

TEST(BitShuffle, WorkedExamples) {
  struct Case { int32_t t8c5, t2c1, tval, cval; };
  // Bits above the fields are dropped: 1024 is bit 10 and 32 is bit 5, so both vanish.
  const Case cases[] = {
      {943, 31, 479, 47}, {1, 0, 8, 0},       {256, 0, 0, 32}, {512, 0, 256, 0},
      {1023, 31, 511, 63}, {1024, 32, 0, 0},  {-1, -1, 511, 63},
  };
  for (const Case& c : cases) {
    int32_t t = -1, ch = -1;
    bit_shuffle(c.t8c5, c.t2c1, &t, &ch);
    EXPECT_EQ(t, c.tval) << c.t8c5 << "," << c.t2c1;
    EXPECT_EQ(ch, c.cval) << c.t8c5 << "," << c.t2c1;
  }
}

TEST(Packing, InverseOverTheFullFieldRanges) {
  for (int32_t t = 0; t < 512; ++t) {
    for (int32_t c = 0; c < 64; ++c) {
      int32_t hi, lo, t2, c2;
      interleave(t, c, &hi, &lo);
      bit_shuffle(hi, lo, &t2, &c2);
      ASSERT_EQ(t2, t);
      ASSERT_EQ(c2, c);
    }
  }
  for (int32_t hi = 0; hi < 1024; ++hi) {
    for (int32_t lo = 0; lo < 32; ++lo) {
      int32_t t, c, hi2, lo2;
      bit_shuffle(hi, lo, &t, &c);
      interleave(t, c, &hi2, &lo2);
      ASSERT_EQ(hi2, hi);
      ASSERT_EQ(lo2, lo);
    }
  }
}

TEST(Packing, HighFieldOverTheEncodersInputs) {
  int32_t largest = 0;
  for (int32_t t = 0; t < 480; ++t) {
    for (int32_t c = 0; c < 48; ++c) {
      int32_t hi, lo;
      interleave(t, c, &hi, &lo);
      largest = std::max(largest, hi);
      // The low field takes three bits of t and two of c, so t = 8 or c = 4 is the first to reach
      // hi.
      EXPECT_EQ(hi == 0, t < 8 && c < 4) << t << "," << c;
    }
  }
  EXPECT_EQ(largest, 943);
}

}  // namespace
