// SPDX-License-Identifier: MIT
// verify's progress bar on a terminal's stderr, redrawn in place.
#pragma once

#include <cstdint>

void drawProgress(uint64_t done, uint64_t total, double seconds);
void clearProgress();
