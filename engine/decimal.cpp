// SPDX-License-Identifier: MIT
#include "decimal.h"

void longToText(int32_t value, char* out, std::size_t size) {
  if (size == 0) return;
  // Work on the magnitude in unsigned so that INT32_MIN has one too.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  std::size_t digits = 1;  // [1, 10]; the guard stops before the power passes 10^9
  for (uint32_t power = 10; digits < 10 && magnitude >= power; power *= 10) ++digits;
  std::size_t length = digits + (value < 0 ? 1 : 0);
  // Cut to size - 1 characters by dropping the last digits.
  for (; length > size - 1; --length) magnitude /= 10;
  char* p = out + length;
  *p = '\0';
  if (value < 0) *out = '-';
  while (p > out + (value < 0 ? 1 : 0)) {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
}

int32_t textToLong(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  // The limit on the side of the sign: 2147483647, or 2147483648 for a minus.
  const uint32_t limit = negative ? 2147483648u : 2147483647u;
  uint32_t magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    const uint32_t digit = static_cast<uint32_t>(*p - '0');
    if (magnitude > (limit - digit) / 10) {
      magnitude = limit;  // saturate; the rest of the digits change nothing
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (negative) {
    return magnitude == 2147483648u ? INT32_MIN : -static_cast<int32_t>(magnitude);
  }
  return static_cast<int32_t>(magnitude);
}
