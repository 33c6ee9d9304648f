// SPDX-License-Identifier: MIT
// Any bytes read as a number give a value, the same one a saturating 64-bit
// conversion clamped to 32 bits gives.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/decimal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // stops at a NUL
  const int32_t value = textToLong(text.c_str());

  errno = 0;
  long long wide = std::strtoll(text.c_str(), nullptr, 10);
  if (wide > INT32_MAX) wide = INT32_MAX;
  if (wide < INT32_MIN) wide = INT32_MIN;
  if (value != wide) std::abort();

  char out[kDecimalSize];
  longToText(value, out, sizeof out);
  if (textToLong(out) != value) std::abort();
  return 0;
}
