// SPDX-License-Identifier: MIT
#include <array>
#include <cstddef>

#include "dialog_functions.h"
#include "packing.h"
#include "sizes.h"

namespace {

using packing::Unpacked;

// Unpacking is done on every decode, so each field's share is looked up.
template <int32_t N, Unpacked (*F)(int32_t)>
constexpr std::array<Unpacked, N> tabulate() {
  std::array<Unpacked, N> t{};
  for (int32_t v = 0; v < N; ++v) t[static_cast<std::size_t>(v)] = F(v);
  return t;
}

constexpr auto kFromHigh = tabulate<scheme::kHighFields, packing::fromHigh>();
constexpr auto kFromLow = tabulate<scheme::kLowFields, packing::fromLow>();

// The largest values the encoder passes, and back; bits above the fields drop.
static_assert(packing::pack(479, 47) == packing::Fields{943, 31});
static_assert(packing::unpack(943, 31) == Unpacked{479, 47});
static_assert(packing::unpack(-1, -1) == Unpacked{511, 63});

}  // namespace

void bit_shuffle(int32_t t8c5, int32_t t2c1, int32_t* tval, int32_t* cval) {
  // Bits above the fields are dropped.
  const Unpacked high = kFromHigh[static_cast<std::size_t>(t8c5 & (scheme::kHighFields - 1))];
  const Unpacked low = kFromLow[static_cast<std::size_t>(t2c1 & (scheme::kLowFields - 1))];
  *tval = high.tval + low.tval;  // [0, 511]
  *cval = high.cval + low.cval;  // [0, 63]
}

void interleave(int32_t tblidx, int32_t cval, int32_t* t8c5, int32_t* t2c1) {
  const packing::Fields f = packing::pack(tblidx, cval);
  *t8c5 = f.t8c5;  // [0, 1023]
  *t2c1 = f.t2c1;  // [0, 31]
}
