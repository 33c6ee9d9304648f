// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/dialog_functions.h"
#include "engine/messages.h"
#include "recording_host.h"

namespace {

// Checks the table of start times and lengths from both sides: decodeLookup from index to pair,
// encodeLookup from pair to index. Outputs start at -1 here, so one left untouched cannot pass for
// the 0 that an index beyond the table gives. The last test walks all 480 indexes and needs the
// lookups to undo each other.
std::pair<int32_t, int32_t> lookup(int32_t i) {
  int32_t t = -1, d = -1;
  decodeLookup(i, &t, &d);
  return {t, d};
}

TEST(Table, EntriesByIndex) {
  struct Case { int32_t index, start, length; };
  const Case cases[] = {
      {0, 1830, 30},    {9, 1700, 60},    {67, 0, 30},      {191, 1100, 90},
      {192, 2330, 150}, {193, 2300, 150}, {194, 2230, 150}, {239, 0, 150},
      {240, 2330, 180}, {432, 2330, 300}, {479, 0, 300},
  };
  recorded::clear();
  for (const Case& c : cases) {
    EXPECT_EQ(lookup(c.index), std::make_pair(c.start, c.length)) << c.index;
  }
  EXPECT_TRUE(recorded::warnings().empty());
}

TEST(Table, IndexesBeyondTheTableWarnEveryTimeAndGiveZero) {
  // 480 comes twice to show that a repeated bad index warns again; clearing inside the loop makes
  // each index account for exactly one warning.
  for (int32_t i : {480, 511, 480, -1, 512, INT32_MIN, INT32_MAX}) {
    recorded::clear();
    EXPECT_EQ(lookup(i), std::make_pair(0, 0)) << i;
    EXPECT_EQ(recorded::warnings(), std::vector<std::string>{msg::kIllegalIndex}) << i;
  }
}

TEST(Table, IndexesByValue) {
  struct Case { int32_t start, length, index; };
  const Case cases[] = {
      {1830, 30, 0},   {1100, 90, 191}, {2330, 150, 192}, {0, 150, 239}, {2330, 300, 432},
      {945, 30, 0},    {1830, 45, 0},  // no such entry: 0, silently
  };
  recorded::clear();
  for (const Case& c : cases) EXPECT_EQ(encodeLookup(c.start, c.length), c.index);
  EXPECT_TRUE(recorded::warnings().empty());
}

// The 480 entries are exactly the half-hour starts times the ten lengths, once
// each, and looking a pair up by value finds its index.
TEST(Table, IsABijectionOntoThe480Pairs) {
  std::set<std::pair<int32_t, int32_t>> pairs;
  for (int32_t k = 0; k < 480; ++k) {
    const auto [start, length] = lookup(k);
    EXPECT_TRUE(start % 100 == 0 || start % 100 == 30) << k;
    EXPECT_TRUE(start >= 0 && start <= 2330) << k;
    EXPECT_TRUE(length % 30 == 0 && length >= 30 && length <= 300) << k;
    // Four lengths up to 120 times 48 starts fill the first 192 entries.
    EXPECT_EQ(length <= 120, k < 192) << k;
    pairs.insert({start, length});
    EXPECT_EQ(encodeLookup(start, length), k);
  }
  // The set drops duplicates, and the checks above admit only 48 starts times 10 lengths, so 480
  // distinct pairs means none is missing.
  EXPECT_EQ(pairs.size(), 480u);
}

}  // namespace
