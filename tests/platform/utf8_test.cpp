// SPDX-License-Identifier: MIT
// The one UTF-8 encoder and decoder every screen and painter uses: each length's
// first and last code point both ways, and what malformed input decodes to.
#include "platform/windowing/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, EncodesAndDecodesEveryLengthsBounds) {
  const struct {
    char32_t c;
    std::string bytes;
  } cases[] = {
      {U'\0', std::string(1, '\0')},  {U'A', "A"},
      {0x7F, "\x7f"},                  {0x80, "\xc2\x80"},
      {0xE9, "\xc3\xa9"},              {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},         {0x2550, "\xe2\x95\x90"},  // a box line
      {0xFFFF, "\xef\xbf\xbf"},        {0x10000, "\xf0\x90\x80\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
  };
  for (const auto& t : cases) {
    std::string out;
    platform::appendUtf8(out, t.c);
    EXPECT_EQ(out, t.bytes) << std::hex << static_cast<unsigned>(t.c);
    std::size_t i = 0;
    EXPECT_EQ(platform::decodeUtf8(t.bytes, i), t.c) << std::hex << static_cast<unsigned>(t.c);
    EXPECT_EQ(i, t.bytes.size());
  }
}

// A malformed byte is one U+FFFD and decoding goes on at the next byte, so that
// text after it survives.
TEST(Utf8, MalformedBytesEachBecomeOneReplacement) {
  const struct {
    const char* bytes;
    std::u32string text;
  } cases[] = {
      {"\x80x", U"\uFFFDx"},                  // a continuation byte alone
      {"\xc3", U"\uFFFD"},                    // cut short at the end
      {"\xe2\x95x", U"\uFFFD\uFFFDx"},        // cut short before a letter
      {"\xc0\xaf", U"\uFFFD"},                // overlong '/'
      {"\xe0\x80\xaf", U"\uFFFD"},            // overlong, three bytes
      {"\xf0\x80\x80\xaf", U"\uFFFD"},        // overlong, four bytes
      {"\xed\xa0\x80", U"\uFFFD"},            // a surrogate
      {"\xed\x9f\xbf", U"\uD7FF"},            // the last code point before them
      {"\xf4\x90\x80\x80", U"\uFFFD"},        // past U+10FFFF
      {"\xff\xfe", U"\uFFFD\uFFFD"},          // never in UTF-8
      {"a\xc3\xa9" "b", U"a\u00E9b"},         // well-formed around
  };
  for (const auto& t : cases) EXPECT_EQ(platform::decodeText(t.bytes), t.text) << t.bytes;
}

}  // namespace
