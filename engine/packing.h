// SPDX-License-Identifier: MIT
// The bit map between a table index with a channel value and the two fields,
// as constexpr functions, so that the scheme's examples are checked as it
// compiles. Bit n of the table index is Tn, of the channel value Cn:
//   t8c5 bits 9..0: T8 C5 T7 C4 T6 T5 T4 C3 C2 T3
//   t2c1 bits 4..0: T2 C1 T1 C0 T0
#pragma once

#include <cstdint>

namespace packing {

struct Fields {
  int32_t t8c5;  // [0, 1023]
  int32_t t2c1;  // [0, 31]
  bool operator==(const Fields&) const = default;
};

struct Unpacked {
  int32_t tval;  // [0, 511]
  int32_t cval;  // [0, 63]
  bool operator==(const Unpacked&) const = default;
};

constexpr int32_t bit(int32_t value, int n) { return (value >> n) & 1; }

// The bits each field gives: every output bit takes exactly one input bit, so
// the two fields' shares simply add up.
constexpr Unpacked fromHigh(int32_t t8c5) {
  return {(bit(t8c5, 9) << 8) + (bit(t8c5, 7) << 7) + (bit(t8c5, 5) << 6) + (bit(t8c5, 4) << 5) +
              (bit(t8c5, 3) << 4) + (bit(t8c5, 0) << 3),
          (bit(t8c5, 8) << 5) + (bit(t8c5, 6) << 4) + (bit(t8c5, 2) << 3) + (bit(t8c5, 1) << 2)};
}

constexpr Unpacked fromLow(int32_t t2c1) {
  return {(bit(t2c1, 4) << 2) + (bit(t2c1, 2) << 1) + (bit(t2c1, 0) << 0),
          (bit(t2c1, 3) << 1) + (bit(t2c1, 1) << 0)};
}

constexpr Unpacked unpack(int32_t t8c5, int32_t t2c1) {
  const Unpacked high = fromHigh(t8c5);
  const Unpacked low = fromLow(t2c1);
  return {high.tval + low.tval, high.cval + low.cval};
}

constexpr Fields pack(int32_t tblidx, int32_t cval) {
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
  return {big, small};
}

}  // namespace packing
