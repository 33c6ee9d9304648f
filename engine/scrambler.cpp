// SPDX-License-Identifier: MIT
#include <array>

#include "dialog_functions.h"
#include "digits.h"
#include "host.h"
#include "messages.h"
#include "multipliers.h"

int16_t decode = 0;

namespace {

constexpr int kPositions = 9;

using Digits = std::array<int32_t, kPositions>;  // units first

// The nine low digits of value. Negative values give digits in -9..0.
constexpr Digits digitVector(int32_t value) {
  Digits out{};
  for (int p = 0; p < kPositions; ++p) {
    const int32_t digit = value % 10;
    out[p] = digit;
    value = (value - digit) / 10;
  }
  return out;
}

constexpr Digits kDecodeDigits = digitVector(kDecodeMultiplier);
constexpr Digits kEncodeDigits = digitVector(kEncodeMultiplier);
static_assert(kDecodeDigits == Digits{1, 3, 6, 0, 5, 1, 8, 6, 0});
static_assert(kEncodeDigits == Digits{1, 7, 3, 9, 0, 0, 0, 0, 0});

}  // namespace

int32_t mixup(int32_t x, int32_t y) {
  const Digits a = digitVector(x);
  const Digits b = digitVector(y);
  Digits out{};
  for (int i = 0; i < kPositions; ++i) {
    for (int j = 0; i + j < kPositions; ++j) {
      out[i + j] += a[i] * b[j];  // |sum| <= 9 * 81
    }
  }
  int32_t result = 0;
  int32_t place = 1;
  for (int p = 0; p < kPositions; ++p) {
    result += (out[p] % 10) * place;  // no carries: each position keeps its last digit
    place *= 10;
  }
  return result;  // [0, 999999999] for non-negative arguments
}

namespace {

// Unsigned, as every digit here is 0..9 and unsigned mod 10 is cheaper.
using PlainDigits = std::array<uint32_t, kPositions>;

// One scramble pass over N digits: mixup(value, multiplier) mod 10^N. Position p
// of the product needs only positions 0..p of the value, so the digits are
// replaced in place from the top down. With N and the multiplier fixed at
// compile time the loops unroll and the multiplier's zero digits drop out.
template <int N, const Digits& M>
void pass(PlainDigits& d) {
#pragma GCC unroll 9
  for (int p = N - 1; p >= 0; --p) {
    uint32_t sum = 0;  // <= 9 * 81
#pragma GCC unroll 9
    for (int j = 0; j <= p; ++j) sum += d[p - j] * static_cast<uint32_t>(M[j]);
    d[p] = sum % 10;
  }
}

template <int N>
int32_t scramble(int32_t inval) {
  // Each digit on its own, not one division after another, so that the
  // divisions by constants run side by side.
  const auto value = static_cast<uint32_t>(inval);  // >= 1
  PlainDigits d{};
#pragma GCC unroll 9
  for (int p = 0; p < N; ++p) d[p] = value / static_cast<uint32_t>(kPowersOfTen[p]) % 10;
  do {
    // Read anew on every pass, as the flag may be set between passes.
    if (decode != 0) {
      pass<N, kDecodeDigits>(d);
    } else {
      pass<N, kEncodeDigits>(d);
    }
  } while (d[N - 1] == 0);  // a leading zero: scramble again
  uint32_t hashval = 0;
#pragma GCC unroll 9
  for (int p = 0; p < N; ++p) hashval += d[p] * static_cast<uint32_t>(kPowersOfTen[p]);
  return static_cast<int32_t>(hashval);  // N digits, below 10^9
}

}  // namespace

int32_t f1(int32_t inval) {
  int32_t smallest = 1;
  const int32_t ndigits = countDigits(inval, &smallest);
  if (ndigits > 8) {
    hostWarn(msg::kFatal);
  }
  switch (ndigits) {
    case 1: return scramble<1>(inval);
    case 2: return scramble<2>(inval);
    case 3: return scramble<3>(inval);
    case 4: return scramble<4>(inval);
    case 5: return scramble<5>(inval);
    case 6: return scramble<6>(inval);
    case 7: return scramble<7>(inval);
    case 8: return scramble<8>(inval);
    case 9: return scramble<9>(inval);
    // Below 1 there are no digits to keep, and ten digits do not survive the
    // nine-digit product: such values are returned as they came.
    default: return inval;
  }
}
