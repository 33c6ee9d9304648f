// SPDX-License-Identifier: MIT
// Numbers appended to an output buffer without a temporary string.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

template <typename Integer>
inline void appendNumber(std::string& out, Integer value) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;  // 24 characters hold every 64-bit value
  out.append(digits, end);
}

// A clock value (hours * 100 + minutes) as HH:MM: 1930 -> 19:30, 0 -> 00:00.
inline void appendClock(std::string& out, int32_t clock) {
  const int32_t hours = clock / 100;
  const int32_t minutes = clock % 100;
  if (hours < 10) out += '0';
  appendNumber(out, hours);
  out += ':';
  if (minutes < 10) out += '0';
  appendNumber(out, minutes);
}
