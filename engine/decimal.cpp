#include "decimal.h"

void longToText(int32_t value, char* out, std::size_t size) {
  if (size == 0) return;
  char digits[kDecimalSize];
  char* const end = digits + sizeof digits;
  char* first = end;
  // Work on the magnitude in unsigned so that INT32_MIN has one too.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--first = '-';
  std::size_t n = static_cast<std::size_t>(end - first);
  if (n > size - 1) n = size - 1;
  for (std::size_t i = 0; i < n; ++i) out[i] = first[i];  // a few bytes: no call
  out[n] = '\0';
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
