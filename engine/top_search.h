// SPDX-License-Identifier: MIT
// The encoder's top part, found by inverting the date offset instead of trying
// every candidate.
#pragma once

#include <cstdint>

// The top part (1..999) that offset(day, year, top) maps onto high, with the
// offset of that walk through ofout: the first candidate 1, 2, 3, ... the
// encoder's search would keep, found in a fixed handful of steps. A high field
// of 0 needs no top part (0, offset 0), and so does one outside 1..999, which
// no top part reaches. Any day and year, as offset takes them.
int32_t find_top(int32_t day, int32_t year, int32_t high, int32_t* ofout);
