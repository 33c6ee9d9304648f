// SPDX-License-Identifier: MIT
// The scheme's steps in their literal form, for tests and benchmarks only: the
// engine computes the same results by shorter roads, and these show it does.
#pragma once

#include <cstdint>

// Tries the top parts 1, 2, 3, ... and keeps the first whose offset() lands on
// high, with its offset; a high field of 0 gives 0 and offset 0 untried. Stops
// after 999 candidates, the last of them kept, when none lands on high.
int32_t search_top(int32_t day, int32_t year, int32_t high, int32_t* ofout);

// f1 as repeated mixup passes, for values of one to nine digits (reads decode).
int32_t literal_f1(int32_t inval);

// offset as passes of map_top calls, for top parts 1..999 and years from 0.
void literal_offset(int32_t day, int32_t year, int32_t top, int32_t* ofout, int32_t* topout);
