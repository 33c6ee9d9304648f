// SPDX-License-Identifier: MIT
#include "cli/json.h"

#include "cli/number_text.h"
#include "text/json_string.h"

namespace {

void open(std::string& out, std::size_t line) {
  out += '{';
  if (line == 0) return;
  out += "\"line\":";
  appendNumber(out, line);
  out += ',';
}

}  // namespace

void appendJsonCode(std::string& out, int32_t code, std::size_t line) {
  open(out, line);
  out += "\"code\":";
  appendNumber(out, code);
  out += '}';
}

void appendJsonDecoded(std::string& out, const Decoded& result, std::size_t line) {
  open(out, line);
  out += "\"channel\":";
  appendNumber(out, result.channel);
  out += ",\"start\":\"";
  // The clock value is padded to HH:MM: 930 becomes 09:30.
  appendClock(out, result.start);
  out += "\",\"length\":";
  appendNumber(out, result.length);
  out += '}';
}

void appendJsonError(std::string& out, std::string_view message, std::size_t line) {
  open(out, line);
  out += "\"error\":";
  appendJsonString(out, message);
  out += '}';
}

void appendJsonMark(std::string& out, std::string_view what, std::size_t line) {
  open(out, line);
  appendJsonString(out, what);
  out += ":true}";
}
