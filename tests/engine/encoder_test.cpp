// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "engine/dialog_functions.h"
#include "engine/host.h"
#include "engine/messages.h"
#include "recording_host.h"

namespace {

TEST(Encoder, WorkedExamples) {
  struct Case { int32_t month, day, year, channel, start, length, code; };
  // Start is hours times 100 plus minutes, so 330 is 03:30 and 0 is midnight. Moving only the
  // channel from 4 to 5 turns 134 into 2486: neighbouring inputs do not give neighbouring codes.
  const Case cases[] = {
      {6, 15, 95, 4, 1930, 30, 134},    {6, 15, 95, 5, 1930, 30, 2486},
      {6, 15, 95, 4, 1900, 30, 7047},   {1, 1, 93, 1, 1830, 30, 71},
      {7, 4, 96, 2, 2000, 120, 5549},   {10, 19, 96, 4, 2100, 30, 9451},
      {5, 17, 93, 4, 1930, 60, 325524}, {12, 31, 99, 48, 2330, 300, 471764},
      {1, 1, 95, 1, 0, 30, 40807},      {1, 1, 95, 1, 2330, 300, 861197},
      {6, 15, 95, 33, 330, 300, 595047},  // the longest search, 999 candidates
      {6, 15, 95, 36, 0, 300, 596776},
      {2, 31, 97, 12, 2330, 300, 684035},  // 31 February passes
      {4, 31, 95, 20, 2000, 60, 13141},
      {1, 1, 12345, 1, 100, 60, 76642},    {1, 1, 45, 1, 100, 60, 76642},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encodeCode(c.month, c.day, c.year, c.channel, c.start, c.length), c.code)
        << c.month << "/" << c.day << "/" << c.year << " ch " << c.channel << " " << c.start
        << "+" << c.length;
    EXPECT_TRUE(recorded::warnings().empty());
  }
}

TEST(Encoder, WritesOnlyTheCodeField) {
  encodeCode(6, 15, 95, 4, 1930, 30);
  // The whole event list is compared, so a second field or a message box beside the code would
  // fail.
  EXPECT_EQ(recorded::events(), (std::vector<HostEvent>{{kCodeField, "134"}}));
}

// Each case breaks its own check and every later one, so the order shows.
TEST(Encoder, RejectionsInTheirOrder) {
  struct Case { int32_t month, day, channel, start, length; const char* message; };
  // 65537 and 65566 are 1 and 30 when cut to 16 bits, which would pass, so the checks must see the
  // full 32-bit value. -100 and 2430 have acceptable minutes and fail only at the later start
  // check, while -30 already fails on its minutes.
  const Case cases[] = {
      {0, 1, 1, 1830, 30, msg::kEncodeDate},   {13, 1, 49, 1945, 15, msg::kEncodeDate},
      {-1, 1, 1, 1830, 30, msg::kEncodeDate},  {6, 0, 1, 1830, 30, msg::kEncodeDate},
      {6, 32, 1, 1830, 30, msg::kEncodeDate},
      {6, 1, 0, 1830, 30, msg::kEncodeChannel},  {6, 1, -1, 1830, 30, msg::kEncodeChannel},
      {6, 1, 49, 1945, 15, msg::kEncodeChannel}, {6, 1, 65537, 1830, 30, msg::kEncodeChannel},
      {6, 1, 1, 1945, 15, msg::kEncodeMinutes},  {6, 1, 1, 1960, 30, msg::kEncodeMinutes},
      {6, 1, 1, 2345, 30, msg::kEncodeMinutes},  {6, 1, 1, -30, 30, msg::kEncodeMinutes},
      {6, 1, 1, 65566, 30, msg::kEncodeMinutes},
      {6, 1, 1, 2400, 15, msg::kEncodeStart},    {6, 1, 1, 2430, 30, msg::kEncodeStart},
      {6, 1, 1, -100, 30, msg::kEncodeStart},
      {6, 1, 1, 1830, 0, msg::kEncodeLength},    {6, 1, 1, 1830, 15, msg::kEncodeLength},
      {6, 1, 1, 1830, 45, msg::kEncodeLength},   {6, 1, 1, 1830, 330, msg::kEncodeLength},
      {6, 1, 1, 1830, -30, msg::kEncodeLength},  {6, 1, 1, 1830, 65566, msg::kEncodeLength},
  };
  for (const Case& c : cases) {
    // Events pile up until cleared, so without this an earlier case's box would appear in the
    // comparison below.
    recorded::clear();
    decode = 0;
    encodeMain(c.month, c.day, 95, c.channel, c.start, c.length);
    EXPECT_EQ(recorded::events(), (std::vector<HostEvent>{{0, c.message}}))
        << c.month << "/" << c.day << " ch " << c.channel << " " << c.start << "+" << c.length;
  }
}

TEST(Encoder, AcceptsTheEdgesOfEachRange) {
  // The lowest accepted value of each argument, then the highest. Only acceptance is tested here,
  // so a positive code is enough.
  EXPECT_GT(encodeCode(1, 1, 95, 1, 0, 30), 0);
  EXPECT_GT(encodeCode(12, 31, 95, 48, 2330, 300), 0);
}

TEST(Encoder, NegativeYearEndsAndRoundTrips) {
  const int32_t code = encodeCode(6, 15, -7, 33, 330, 300);
  // An assertion, because the decoder refuses codes below 1 and the round trip would then mean
  // nothing.
  ASSERT_GT(code, 0);
  EXPECT_EQ(decodeFields(6, 1, -7, code), (std::vector<int32_t>{33, 330, 300}));
}

// Every channel and every table entry on two dates of every year class (80..95
// run through the classes 0..15), days and months spread among them, decodes
// back, whatever day the decoder is given.
TEST(Encoder, EveryCodeDecodesBack) {
  struct Date { int32_t month, day, year; };
  std::vector<Date> dates;
  for (int32_t year = 80; year < 96; ++year) {
    // For year 95, y is 15, which gives 31 April and 16 September. Dates that no calendar has are
    // fine here, since only the ranges 1 to 12 and 1 to 31 are checked.
    const int32_t y = year - 80;
    dates.push_back({1 + y % 12, 1 + 2 * y, year});  // days 1, 3, ..., 31
    dates.push_back({12 - y % 12, 31 - y, year});    // days 31, 30, ..., 16
  }
  dates.push_back({2, 29, 93});
  for (const Date& d : dates) {
    // 33 dates, 480 table entries and 48 channels make 760320 round trips. The assertions inside
    // stop at the first failure rather than print one for each.
    for (int32_t k = 0; k < 480; ++k) {
      int32_t start, length;
      decodeLookup(k, &start, &length);
      for (int32_t channel = 1; channel <= 48; ++channel) {
        const int32_t code = encodeCode(d.month, d.day, d.year, channel, start, length);
        ASSERT_GE(code, 1);
        ASSERT_LE(code, 999999);
        // Runs through 1 to 31 as k and channel change: a sum of 30 gives day 31 and a sum of 31
        // gives day 1.
        const int32_t otherDay = 1 + (k + channel) % 31;
        ASSERT_EQ(decodeFields(d.month, otherDay, d.year, code),
                  (std::vector<int32_t>{channel, start, length}))
            << d.month << "/" << d.day << "/" << d.year << " ch " << channel << " " << start
            << "+" << length << " code " << code;
      }
    }
  }
}

}  // namespace
