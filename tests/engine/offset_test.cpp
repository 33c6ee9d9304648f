// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "engine/dialog_functions.h"
#include "support/reference.h"

namespace {

TEST(MapTop, WorkedExamples) {
  EXPECT_EQ(map_top(5, 0, 42, 2), 91);
  EXPECT_EQ(map_top(15, 93, 123, 3), 116);
  EXPECT_EQ(map_top(15, 13, 123, 3), 116);
}

TEST(Offset, WorkedExamples) {
  struct Case { int32_t day, year, top, off, mapped; };
  const Case cases[] = {
      {15, 93, 123, 26, 116},
      {19, 97, 2, 20, 8},     // two passes: 2 -> 0 -> 8
      {2, 93, 270, 13, 858},  // two passes
      {1, 0, 1, 3, 2},
      {10, 0, 7, 14, 7},      // a day ending in 0 leaves one digit alone
      {31, 99, 999, 16, 355},
  };
  for (const Case& c : cases) {
    int32_t off = -1, mapped = -1;
    offset(c.day, c.year, c.top, &off, &mapped);
    EXPECT_EQ(off, c.off) << c.day << "/" << c.year << "/" << c.top;
    EXPECT_EQ(mapped, c.mapped) << c.day << "/" << c.year << "/" << c.top;
  }
}

TEST(Offset, DependsOnlyOnLastDigitOfDayAndYearMod16) {
  for (int32_t top : {1, 42, 270, 999}) {
    int32_t o0, t0, o1, t1;
    offset(1, 81, top, &o0, &t0);
    for (int32_t day : {11, 21, 31}) {
      offset(day, 97, top, &o1, &t1);
      EXPECT_EQ(o1, o0);
      EXPECT_EQ(t1, t0);
    }
  }
}

// For every day 1..32 and year 0..15 (the rest repeat mod 16): one-to-one within
// each length, never leaving it, offset in 0..31.
TEST(Offset, IsOneToOneWithinEachLength) {
  for (int32_t day = 1; day <= 32; ++day) {
    for (int32_t year = 0; year < 16; ++year) {
      std::vector<bool> seen(1000);
      for (int32_t top = 1; top <= 999; ++top) {
        int32_t off = -1, mapped = -1;
        offset(day, year, top, &off, &mapped);
        const int32_t low = top < 10 ? 1 : top < 100 ? 10 : 100;
        ASSERT_GE(mapped, low) << day << "/" << year << "/" << top;
        ASSERT_LT(mapped, low * 10) << day << "/" << year << "/" << top;
        ASSERT_FALSE(seen[mapped]) << day << "/" << year << "/" << top;
        seen[mapped] = true;
        ASSERT_GE(off, 0);
        ASSERT_LT(off, 32);
      }
    }
  }
}

// The step-by-step walk against passes of map_top, over every day, every year
// the dialog and the callers give, and every top part.
TEST(Offset, MatchesPassesOfMapTop) {
  for (int32_t day = 1; day <= 32; ++day) {
    for (int32_t year = 0; year < 100; ++year) {
      for (int32_t top = 1; top <= 999; ++top) {
        int32_t off = -1, mapped = -1, literalOff = -2, literalMapped = -2;
        offset(day, year, top, &off, &mapped);
        literal_offset(day, year, top, &literalOff, &literalMapped);
        ASSERT_EQ(off, literalOff) << day << "/" << year << "/" << top;
        ASSERT_EQ(mapped, literalMapped) << day << "/" << year << "/" << top;
      }
    }
  }
}

TEST(Offset, ArgumentsNoCallerPassesStillEnd) {
  for (int32_t top : {0, -5, 1000, INT32_MAX, INT32_MIN}) {
    int32_t off = -1, mapped = -1;
    offset(3, 95, top, &off, &mapped);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(mapped, top);
  }
  // A negative year behaves as its class mod 16.
  int32_t o1, t1, o2, t2;
  offset(7, -3, 456, &o1, &t1);
  offset(7, 13, 456, &o2, &t2);
  EXPECT_EQ(o1, o2);
  EXPECT_EQ(t1, t2);
}

}  // namespace
