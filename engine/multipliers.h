// SPDX-License-Identifier: MIT
// The scrambler's two multipliers; each undoes the other on up to eight digits.
#pragma once

#include <cstdint>

inline constexpr int32_t kDecodeMultiplier = 68150631;
inline constexpr int32_t kEncodeMultiplier = 9371;
