// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <zelto/zelto.h>

#include <climits>
#include <cstring>

#include "engine/messages.h"

namespace {

TEST(Library, EveryRejectionHasTheDialogsText) {
  const struct {
    int rejection;
    const char* text;
  } cases[] = {
      {ZELTO_DECODE_DATE, msg::kDecodeDate},     {ZELTO_DECODE_CODE, msg::kDecodeCode},
      {ZELTO_ILLEGAL_INDEX, msg::kIllegalIndex}, {ZELTO_ENCODE_DATE, msg::kEncodeDate},
      {ZELTO_ENCODE_CHANNEL, msg::kEncodeChannel}, {ZELTO_ENCODE_MINUTES, msg::kEncodeMinutes},
      {ZELTO_ENCODE_START, msg::kEncodeStart},   {ZELTO_ENCODE_LENGTH, msg::kEncodeLength},
  };
  for (const auto& c : cases) EXPECT_STREQ(zelto_message(c.rejection), c.text) << c.rejection;
  // Success and the numbers -1, 9 and INT_MAX name no rejection and answer with a null pointer, so
  // a caller has to test it before printing.
  for (int none : {ZELTO_OK, -1, 9, INT_MAX}) EXPECT_EQ(zelto_message(none), nullptr) << none;
}

TEST(Library, FullYearsAndTheIllegalIndex) {
  long code = 0;
  ASSERT_EQ(zelto_encode(2099, 12, 31, 48, 2330, 300, &code), ZELTO_OK);
  EXPECT_EQ(code, 471764);
  int channel = 0, start = 0, length = 0;
  // The code made for December 2099 decodes under December 1999 to the same values: the century
  // plays no part.
  ASSERT_EQ(zelto_decode(1999, 12, code, &channel, &start, &length), ZELTO_OK);
  EXPECT_EQ(channel, 48);
  EXPECT_EQ(start, 2330);
  EXPECT_EQ(length, 300);
  ASSERT_EQ(zelto_encode(12345, 1, 1, 1, 100, 60, &code), ZELTO_OK);  // as for the year 45
  EXPECT_EQ(code, 76642);

  // A rejection writes nothing; the illegal table index is one like the others.
  channel = start = length = -7;
  EXPECT_EQ(zelto_decode(1997, 3, 629909, &channel, &start, &length), ZELTO_ILLEGAL_INDEX);
  // With month 13 the date rejection wins over the one the same code got in March above.
  EXPECT_EQ(zelto_decode(1997, 13, 629909, &channel, &start, &length), ZELTO_DECODE_DATE);
  EXPECT_EQ(channel, -7);
  EXPECT_EQ(start, -7);
  EXPECT_EQ(length, -7);
  code = -7;
  // Channel 49 is one past the 48 accepted above; the -7 left in code shows that a refused encode
  // keeps its output.
  EXPECT_EQ(zelto_encode(1995, 6, 15, 49, 1945, 15, &code), ZELTO_ENCODE_CHANNEL);
  EXPECT_EQ(code, -7);
}

// A long code is judged as it stands: 2^32 + 134 is out of range, not 134.
TEST(Library, CodesBeyondThirtyTwoBitsAreOutOfRange) {
  int channel = 0, start = 0, length = 0;
  for (long code : {0L, -1L, 1000000L, LONG_MAX, LONG_MIN}) {
    EXPECT_EQ(zelto_decode(1995, 6, code, &channel, &start, &length), ZELTO_DECODE_CODE) << code;
  }
  // Cut down to 32 bits the sum would become 134, a code that decodes for June 1995. A long of 32
  // bits cannot hold the sum, so the check is skipped there.
  if (sizeof(long) > 4) {
    EXPECT_EQ(zelto_decode(1995, 6, 4294967296L + 134, &channel, &start, &length), ZELTO_DECODE_CODE);
  }
}

}  // namespace
