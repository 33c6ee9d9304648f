// SPDX-License-Identifier: MIT
// Numbers appended to an output buffer without a temporary string.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

template <typename Integer>
inline void appendNumber(std::string& out, Integer value) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;  // 24 characters hold every 64-bit value
  out.append(digits, end);
}

// A count with thousands separators, as a person reads it: 1,234,567.
inline void appendGrouped(std::string& out, std::size_t value) {
  std::string digits;
  appendNumber(digits, value);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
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
