// The JSON forms of results: one object per result, no white space.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/convert.h"

void appendJsonCode(std::string& out, int32_t code);             // {"code":134}
void appendJsonDecoded(std::string& out, const Decoded& result);  // {"channel":4,"start":"19:30","length":30}
void appendJsonError(std::string& out, std::string_view message); // {"error":"Invalid date"}
