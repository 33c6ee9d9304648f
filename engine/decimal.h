// SPDX-License-Identifier: MIT
// The decimal text conversions shared by the engine and the programs.
#pragma once

#include <cstddef>
#include <cstdint>

// Enough for "-2147483648" and its terminating zero.
inline constexpr std::size_t kDecimalSize = 12;

// Writes value in radix 10 (no padding, '-' for negatives) into out, cut to
// size - 1 characters and always terminated when size > 0.
void longToText(int32_t value, char* out, std::size_t size);

// Reads a number as a C decimal-to-long conversion does: leading white space,
// one optional sign, digits up to the first non-digit; no digits read as 0.
// A value beyond 32 bits saturates to the nearest limit instead of wrapping.
int32_t textToLong(const char* text);
