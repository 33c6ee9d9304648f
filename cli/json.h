// SPDX-License-Identifier: MIT
// The JSON forms of results: one object per result, no white space. A batch
// gives each object the input's line number first; line 0 leaves it out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/convert.h"

void appendJsonCode(std::string& out, int32_t code, std::size_t line = 0);             // {"code":134}
void appendJsonDecoded(std::string& out, const Decoded& result, std::size_t line = 0);  // {"channel":4,"start":"19:30","length":30}
void appendJsonError(std::string& out, std::string_view message, std::size_t line = 0); // {"error":"Invalid date"}
// {"line":1,"header":true}: what a line that is not a data row was.
void appendJsonMark(std::string& out, std::string_view what, std::size_t line);
