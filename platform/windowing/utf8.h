// SPDX-License-Identifier: MIT
// UTF-8, the text of every screen and painter.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 to code points (a malformed byte decodes as U+FFFD).
std::u32string decodeText(std::string_view utf8);
// The code point at utf8[i], advancing i past it (a malformed byte: U+FFFD, one byte).
char32_t decodeUtf8(std::string_view utf8, std::size_t& i);
void appendUtf8(std::string& out, char32_t c);

}  // namespace platform
