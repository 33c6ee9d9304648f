#include <array>
#include <cstddef>

#include "zelto.h"

// Bit n of the table index is Tn, of the channel value Cn.
//   t8c5 bits 9..0: T8 C5 T7 C4 T6 T5 T4 C3 C2 T3
//   t2c1 bits 4..0: T2 C1 T1 C0 T0

namespace {

constexpr int32_t bit(int32_t value, int n) { return (value >> n) & 1; }

struct Unpacked {
  int32_t tval;
  int32_t cval;
};

// The bits each field gives, one at a time: every output bit takes exactly one
// input bit, so the two fields' shares simply add up.
constexpr Unpacked fromHigh(int32_t t8c5) {
  return {(bit(t8c5, 9) << 8) + (bit(t8c5, 7) << 7) + (bit(t8c5, 5) << 6) + (bit(t8c5, 4) << 5) +
              (bit(t8c5, 3) << 4) + (bit(t8c5, 0) << 3),
          (bit(t8c5, 8) << 5) + (bit(t8c5, 6) << 4) + (bit(t8c5, 2) << 3) + (bit(t8c5, 1) << 2)};
}

constexpr Unpacked fromLow(int32_t t2c1) {
  return {(bit(t2c1, 4) << 2) + (bit(t2c1, 2) << 1) + (bit(t2c1, 0) << 0),
          (bit(t2c1, 3) << 1) + (bit(t2c1, 1) << 0)};
}

// Unpacking is done on every decode, so each field's share is looked up.
template <int32_t N, Unpacked (*F)(int32_t)>
constexpr std::array<Unpacked, N> tabulate() {
  std::array<Unpacked, N> t{};
  for (int32_t v = 0; v < N; ++v) t[static_cast<std::size_t>(v)] = F(v);
  return t;
}

constexpr std::array<Unpacked, 1024> kFromHigh = tabulate<1024, fromHigh>();
constexpr std::array<Unpacked, 32> kFromLow = tabulate<32, fromLow>();

}  // namespace

void bit_shuffle(int32_t t8c5, int32_t t2c1, int32_t* tval, int32_t* cval) {
  // Bits above the fields are dropped.
  const Unpacked high = kFromHigh[static_cast<std::size_t>(t8c5 & 1023)];
  const Unpacked low = kFromLow[static_cast<std::size_t>(t2c1 & 31)];
  *tval = high.tval + low.tval;  // [0, 511]
  *cval = high.cval + low.cval;  // [0, 63]
}

void interleave(int32_t tblidx, int32_t cval, int32_t* t8c5, int32_t* t2c1) {
  int32_t small = 0;
  int32_t big = 0;
  small += bit(tblidx, 2) << 4;
  small += bit(tblidx, 1) << 2;
  small += bit(tblidx, 0) << 0;
  small += bit(cval, 1) << 3;
  small += bit(cval, 0) << 1;
  big += bit(tblidx, 8) << 9;
  big += bit(tblidx, 7) << 7;
  big += bit(tblidx, 6) << 5;
  big += bit(tblidx, 5) << 4;
  big += bit(tblidx, 4) << 3;
  big += bit(tblidx, 3) << 0;
  big += bit(cval, 5) << 8;
  big += bit(cval, 4) << 6;
  big += bit(cval, 3) << 2;
  big += bit(cval, 2) << 1;
  *t8c5 = big;    // [0, 1023]
  *t2c1 = small;  // [0, 31]
}
