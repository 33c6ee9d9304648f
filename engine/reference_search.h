// The encoder's top-part search as the scheme states it: every candidate in
// turn. Kept to check find_top and to measure against it; the encoder itself
// uses find_top.
#pragma once

#include <cstdint>

// Tries the top parts 1, 2, 3, ... and keeps the first whose offset() lands on
// high, with its offset; a high field of 0 gives 0 and offset 0 untried. Stops
// after 999 candidates, the last of them kept, when none lands on high.
int32_t search_top(int32_t day, int32_t year, int32_t high, int32_t* ofout);
