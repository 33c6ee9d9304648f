#include "digits.h"
#include "host.h"
#include "messages.h"
#include "zelto.h"

int16_t decode = 0;

namespace {

constexpr int32_t kDecodeMultiplier = 68150631;
constexpr int32_t kEncodeMultiplier = 9371;
constexpr int kPositions = 9;

// The nine low digits of value, units first. Negative values give digits in -9..0.
void digitVector(int32_t value, int32_t out[kPositions]) {
  for (int p = 0; p < kPositions; ++p) {
    const int32_t digit = value % 10;
    out[p] = digit;
    value = (value - digit) / 10;
  }
}

}  // namespace

int32_t mixup(int32_t x, int32_t y) {
  int32_t a[kPositions];
  int32_t b[kPositions];
  int32_t out[kPositions] = {};
  digitVector(x, a);
  digitVector(y, b);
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

int32_t f1(int32_t inval) {
  int32_t smallest = 1;
  const int32_t ndigits = countDigits(inval, &smallest);
  if (ndigits > 8) {
    hostWarn(msg::kFatal);
  }
  // Below 1 there are no digits to keep, and ten digits do not survive the
  // nine-digit product: such values are returned as they came.
  if (ndigits == 0 || ndigits > 9) {
    return inval;
  }
  const int32_t modulus = smallest * 10;  // 10^ndigits, at most 10^9
  int32_t hashval = inval;
  do {
    // Read anew on every pass, as the flag may be set between passes.
    const int32_t multiplier = decode != 0 ? kDecodeMultiplier : kEncodeMultiplier;
    hashval = mixup(hashval, multiplier) % modulus;
  } while (hashval < smallest);  // a leading zero: scramble again
  return hashval;
}
