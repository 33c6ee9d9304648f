// SPDX-License-Identifier: MIT
// A text as a JSON string: the one escaper of every program and tool here.
// Quote, backslash and every control byte (DEL too, so that what a terminal
// shows stays printable) are escaped; all other bytes pass as they are.
#pragma once

#include <string>
#include <string_view>

inline void appendJsonString(std::string& out, std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

inline std::string jsonString(std::string_view text) {
  std::string out;
  appendJsonString(out, text);
  return out;
}
