// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "text/json_string.h"

namespace {

using namespace std::string_literals;

TEST(JsonString, EscapesWhatJsonAndATerminalNeed) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"", R"("")"},
      {"Invalid date!", R"("Invalid date!")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(C:\dir)", R"("C:\\dir")"},
      {"a\nb\rc\td", R"("a\u000ab\u000dc\u0009d")"},
      {"\0\x1f"s, R"("\u0000\u001f")"},
      {"\x7f", R"("\u007f")"},
      {" ~", R"(" ~")"},
      {"\xC3\x9c" "ber \xFF", "\"\xC3\x9c" "ber \xFF\""},  // bytes above ASCII as they are
  };
  for (const auto& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.text;
}

}  // namespace
