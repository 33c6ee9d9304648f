// SPDX-License-Identifier: MIT
// The round trips of verify, one date at a time: every channel with every
// table entry encoded by the fast path and the code decoded back, to the
// start and length that the table's own lookup gives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sizes.h"

struct SweepDate {
  int32_t month, day, year;
};

inline constexpr int32_t kSweepChannels = scheme::kChannels;
inline constexpr int32_t kSweepTableSize = scheme::kTableEntries;
inline constexpr uint64_t kRoundTripsPerDate = uint64_t{kSweepChannels} * kSweepTableSize;

// The chosen months and days (all when empty) on every year class.
std::vector<SweepDate> sweepDates(std::vector<int32_t> months, std::vector<int32_t> days);

class RoundTrips {
 public:
  RoundTrips();
  ~RoundTrips();
  // Checks every round trip on date; appends one line per mismatch to lines
  // and returns how many there were.
  uint64_t check(const SweepDate& date, std::string& lines) const;

 private:
  struct Expected;
  std::unique_ptr<Expected> expected_;
};
