// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "engine/dialog_functions.h"
#include "engine/host.h"
#include "engine/messages.h"
#include "recording_host.h"

namespace {

using Fields = std::vector<int32_t>;

TEST(Decoder, WorkedExamples) {
  struct Case { int32_t month, day, year, code; Fields fields; };
  const Case cases[] = {
      {6, 1, 95, 134, {4, 1930, 30}},
      {6, 31, 95, 134, {4, 1930, 30}},  // the selected day takes no part
      {7, 15, 95, 134, {3, 1430, 30}},
      {6, 15, 93, 134, {4, 1930, 30}},  // below 1000 the year takes no part
      {1, 1, 93, 71, {1, 1830, 30}},
      {5, 1, 93, 325524, {4, 1930, 60}},
      {12, 1, 99, 471764, {48, 2330, 300}},
      {1, 1, 99, 471764, {45, 2000, 300}},
      {12, 1, 93, 471764, {54, 800, 270}},
      {6, 1, 95, 595047, {33, 330, 300}},
      {6, 1, 95, 2486, {5, 1930, 30}},
      {6, 1, 95, 7047, {4, 1900, 30}},
      {1, 1, 95, 1, {2, 1830, 30}},
      {1, 1, 95, 999, {4, 1800, 30}},
      {1, 1, 95, 1000, {16, 1900, 30}},
      {1, 1, 95, 999999, {34, 1300, 60}},
      {2, 1, 96, 123456, {63, 830, 60}},    // a channel above 48 is shown as it is
      {2, 1, 2096, 123456, {63, 830, 60}},  // the year is reduced mod 100
      {3, 1, 93, 517675, {62, 0, 90}},      // midnight shows as 0
      {8, 1, 95, 5000, {3, 1600, 120}},     // low part 0: day 1, remainder -1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeFields(c.month, c.day, c.year, c.code), c.fields)
        << c.month << "/" << c.day << "/" << c.year << " code " << c.code;
    EXPECT_TRUE(recorded::warnings().empty());
  }
}

TEST(Decoder, WritesChannelStartDurationInThatOrder) {
  decodeFields(6, 15, 95, 134);
  const std::vector<HostEvent> expected = {
      {kChannelField, "4"}, {kStartField, "1930"}, {kDurationField, "30"}};
  EXPECT_EQ(recorded::events(), expected);
}

TEST(Decoder, RejectionsShowOneBoxAndWriteNothing) {
  struct Case { int32_t month, day, year, code; const char* message; };
  const Case cases[] = {
      {0, 1, 95, 134, msg::kDecodeDate},  {13, 1, 95, 134, msg::kDecodeDate},
      {6, 0, 95, 134, msg::kDecodeDate},  {6, 32, 95, 134, msg::kDecodeDate},
      {0, 1, 95, 0, msg::kDecodeDate},    // the date is checked first
      {6, 1, 95, 0, msg::kDecodeCode},    {6, 1, 95, -5, msg::kDecodeCode},
      {6, 1, 95, 1000000, msg::kDecodeCode},
  };
  for (const Case& c : cases) {
    recorded::clear();
    decode = 1;
    decodeMain(c.month, c.day, c.year, c.code);
    EXPECT_EQ(recorded::events(), (std::vector<HostEvent>{{0, c.message}}))
        << c.month << "/" << c.day << " code " << c.code;
  }
}

// An index beyond the table: the lookup's box, and no field, not a start of 0
// and a length of 0 beside the channel.
TEST(Decoder, IllegalTableIndexWarnsOnceAndWritesNoField) {
  recorded::clear();
  decode = 1;
  decodeMain(3, 1, 97, 629909);
  EXPECT_EQ(recorded::events(), (std::vector<HostEvent>{{0, msg::kIllegalIndex}}));
}

TEST(Decoder, NegativeYearEnds) {
  EXPECT_EQ(decodeFields(6, 1, -5, 134), (Fields{4, 1930, 30}));
  EXPECT_EQ(decodeFields(6, 1, -5, 595047).size(), 3u);
}

}  // namespace
