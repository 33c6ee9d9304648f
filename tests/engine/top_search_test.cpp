// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>

#include "support/reference.h"
#include "engine/top_search.h"

namespace {

// Split by year class so that the sweep runs in parallel under ctest.
class FindTopYear : public testing::TestWithParam<int32_t> {};

// Every day 1..32 and high field 1..999 in this year class: the same top part
// and the same offset as trying every candidate.
TEST_P(FindTopYear, MatchesTheSearchForEveryDayAndHighField) {
  const int32_t year = GetParam();
  for (int32_t day = 1; day <= 32; ++day) {
    for (int32_t high = 1; high <= 999; ++high) {
      int32_t searchedOff = -1, foundOff = -1;
      const int32_t searched = search_top(day, year, high, &searchedOff);
      const int32_t found = find_top(day, year, high, &foundOff);
      ASSERT_EQ(found, searched) << day << "/" << year << " high " << high;
      ASSERT_EQ(foundOff, searchedOff) << day << "/" << year << " high " << high;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryYearClass, FindTopYear, testing::Range(0, 16));

// Years the dialog never gives, and days and years far out of range, reduce as
// offset() reduces them.
TEST(FindTop, MatchesTheSearchForAnyDayAndYear) {
  const int32_t years[] = {-99, -16, -7, -1, 16, 95, 99, 12345, INT32_MIN, INT32_MAX};
  const int32_t days[] = {1, 20, 31, -3, INT32_MIN, INT32_MAX};
  for (int32_t year : years) {
    for (int32_t day : days) {
      for (int32_t high : {1, 9, 10, 99, 100, 555, 943, 999}) {
        int32_t searchedOff = -1, foundOff = -1;
        const int32_t searched = search_top(day, year, high, &searchedOff);
        ASSERT_EQ(find_top(day, year, high, &foundOff), searched)
            << day << "/" << year << " high " << high;
        ASSERT_EQ(foundOff, searchedOff) << day << "/" << year << " high " << high;
      }
    }
  }
}

TEST(FindTop, NoTopPartOutsideTheHighFields) {
  for (int32_t high : {0, -1, 1000, INT32_MIN, INT32_MAX}) {
    int32_t off = -1;
    EXPECT_EQ(find_top(15, 95, high, &off), 0) << high;
    EXPECT_EQ(off, 0) << high;
  }
  int32_t off = -1;
  EXPECT_EQ(search_top(15, 95, 0, &off), 0);
  EXPECT_EQ(off, 0);
}

}  // namespace
