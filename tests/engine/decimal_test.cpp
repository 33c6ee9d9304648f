// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "engine/decimal.h"

namespace {

TEST(LongToText, PlainRadix10) {
  struct Case { int32_t value; const char* text; };
  // INT32_MIN is the hard case: its magnitude, 2147483648, does not fit in int32_t, so negating it
  // first would overflow.
  const Case cases[] = {{0, "0"}, {930, "930"}, {-5, "-5"}, {INT32_MAX, "2147483647"},
                        {INT32_MIN, "-2147483648"}};
  for (const Case& c : cases) {
    char buf[kDecimalSize];
    longToText(c.value, buf, sizeof buf);
    EXPECT_STREQ(buf, c.text);
  }
  // Too small a buffer keeps the first characters.
  char small[4];
  // The size counts the terminator: 3 leaves room for two characters, "12". A minus sign uses up
  // one place, so size 2 leaves -7 with the sign alone.
  longToText(12345, small, 3);
  EXPECT_STREQ(small, "12");
  longToText(-12345, small, 4);
  EXPECT_STREQ(small, "-12");
  longToText(-7, small, 2);
  EXPECT_STREQ(small, "-");
}

TEST(TextToLong, ReadsLikeTheCConversion) {
  struct Case { const char* text; int32_t value; };
  // Reading stops at the first character that is not a digit, so "19:30" gives 19. A sign must
  // touch its digits: "- 5" gives 0.
  const Case cases[] = {
      {"1930", 1930},  {"  \t\n\v\f\r42", 42}, {"+7", 7},   {"-30", -30},
      {"19:30", 19},   {"", 0},                {"abc", 0},  {"- 5", 0},
      {"+-5", 0},      {"0000134", 134},       {"12 34", 12},
      {"2147483647", INT32_MAX},  {"-2147483648", INT32_MIN},
      // Beyond 32 bits saturates rather than wraps (4294967300 would wrap to 4).
      {"4294967300", INT32_MAX},  {"2147483648", INT32_MAX},
      {"-2147483649", INT32_MIN}, {"99999999999999999999999", INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(textToLong(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
