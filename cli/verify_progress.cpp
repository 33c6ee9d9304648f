// SPDX-License-Identifier: MIT
#include "cli/verify_progress.h"

#include <cstdio>

void drawProgress(uint64_t done, uint64_t total, double seconds) {
  constexpr int kWidth = 30;
  // No work at all counts as complete, which also avoids dividing by zero.
  const double part = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  const int filled = static_cast<int>(part * kWidth);
  char bar[kWidth + 1];
  for (int i = 0; i < kWidth; ++i) bar[i] = i < filled ? '#' : '.';
  bar[kWidth] = '\0';
  char left[32] = "";
  // Assumes a steady pace: a quarter done after 10 s means 40 s in all, so 30 left.
  if (done > 0 && done < total)
    std::snprintf(left, sizeof left, ", %.0f s left", seconds / part - seconds);
  // Returns to the line's start and erases it, so a shorter text leaves no remains.
  std::fprintf(stderr, "\r\033[K[%s] %3d%%  %.1fM of %.1fM round trips%s", bar,
               static_cast<int>(part * 100), static_cast<double>(done) / 1e6,
               static_cast<double>(total) / 1e6, left);
  std::fflush(stderr);
}

void clearProgress() {
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
}
