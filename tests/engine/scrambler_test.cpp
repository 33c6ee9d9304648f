// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "engine/dialog_functions.h"
#include "engine/messages.h"
#include "support/reference.h"
#include "recording_host.h"

namespace {

int32_t scramble(int16_t direction, int32_t value) {
  decode = direction;
  return f1(value);
}

TEST(Mixup, DigitWiseProductWithoutCarries) {
  struct Case { int32_t x, y, product; };
  const Case cases[] = {
      {123456, 9371, 910000776},
      {9371, 68150631, 500000001},  // the two multipliers undo each other up to 8 digits
      {999999999, 9371, 929},
      {1, 987654321, 987654321},
      {0, 987654321, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(mixup(c.x, c.y), c.product) << c.x << " * " << c.y;
}

TEST(F1, WorkedExamplesAndTheirInverses) {
  struct Case { int32_t plain, scrambled; };
  const Case cases[] = {
      {42, 82},         {1234, 4494},       {123456, 344496}, {654321, 955131},
      {999999, 150059}, {12345678, 95751158},
      // A value whose only non-zero digit is its first is left alone.
      {7, 7}, {10, 10}, {500, 500}, {100000, 100000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scramble(0, c.plain), c.scrambled) << c.plain;
    EXPECT_EQ(scramble(1, c.scrambled), c.plain) << c.scrambled;
  }
  EXPECT_TRUE(recorded::warnings().empty());
}

TEST(F1, NineDigitsWarnAndStillScramble) {
  recorded::clear();
  EXPECT_EQ(scramble(0, 123456789), 500200509);
  EXPECT_EQ(recorded::warnings(), std::vector<std::string>{msg::kFatal});
}

TEST(F1, ValuesWithoutALengthEndUnchanged) {
  recorded::clear();
  for (int32_t v : {0, -1, -999999, INT32_MIN}) EXPECT_EQ(scramble(0, v), v);
  EXPECT_TRUE(recorded::warnings().empty());
  for (int32_t v : {1000000000, INT32_MAX}) EXPECT_EQ(scramble(1, v), v);
  EXPECT_EQ(recorded::warnings().size(), 2u);
}

// Every length up to six digits: encoding is a permutation of that length and
// decoding undoes it.
TEST(F1, IsAPermutationOfEachLengthAndDecodingUndoesIt) {
  std::vector<bool> seen(1000000);
  int32_t low = 1;
  for (int len = 1; len <= 6; ++len) {
    const int32_t high = low * 10;
    for (int32_t v = low; v < high; ++v) {
      const int32_t e = scramble(0, v);
      ASSERT_GE(e, low) << v;
      ASSERT_LT(e, high) << v;
      ASSERT_FALSE(seen[e]) << "two values encode to " << e;
      seen[e] = true;
      ASSERT_EQ(scramble(1, e), v);
    }
    low = high;
  }
}

// The digit-wise scrambler against repeated mixup passes: every value of up to
// six digits, and a stride through seven to nine, in both directions.
TEST(F1, MatchesRepeatedMixupPasses) {
  recorded::clear();
  for (int16_t direction : {0, 1}) {
    decode = direction;
    for (int32_t v = 1; v < 1000000; ++v) ASSERT_EQ(f1(v), literal_f1(v)) << direction << ":" << v;
    for (int32_t v = 1000000; v < 1000000000; v += 9973)
      ASSERT_EQ(f1(v), literal_f1(v)) << direction << ":" << v;
  }
}

}  // namespace
