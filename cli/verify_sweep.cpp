// SPDX-License-Identifier: MIT
#include "cli/verify_sweep.h"

#include <algorithm>
#include <cstdio>

#include "engine/dialog_functions.h"
#include "engine/fast.h"

namespace {

// 84..99 run through every remainder mod 16 and include the dialog's years.
constexpr int32_t kFirstYear = 84;
constexpr int32_t kYearClasses = scheme::kYearClasses;

}  // namespace

// The start and length of every table index, as the dialog's own lookup gives them.
struct RoundTrips::Expected {
  int32_t start[kSweepTableSize], length[kSweepTableSize];
};

std::vector<SweepDate> sweepDates(std::vector<int32_t> months, std::vector<int32_t> days) {
  if (months.empty())
    for (int32_t m = 1; m <= scheme::kMonths; ++m) months.push_back(m);
  if (days.empty())
    for (int32_t d = 1; d <= scheme::kDays; ++d) days.push_back(d);
  for (std::vector<int32_t>* list : {&months, &days}) {  // a repeated value is swept once
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  // Year classes innermost: neighbouring dates cost about the same.
  std::vector<SweepDate> dates;
  for (int32_t m : months)
    for (int32_t d : days)
      for (int32_t y = 0; y < kYearClasses; ++y) dates.push_back({m, d, kFirstYear + y});
  return dates;
}

RoundTrips::RoundTrips() : expected_(std::make_unique<Expected>()) {
  Expected& e = *expected_;
  for (int32_t k = 0; k < kSweepTableSize; ++k) decodeLookup(k, &e.start[k], &e.length[k]);
}

RoundTrips::~RoundTrips() = default;

uint64_t RoundTrips::check(const SweepDate& d, std::string& lines) {
  const Expected& e = *expected_;
  uint64_t mismatches = 0;
  for (int32_t k = 0; k < kSweepTableSize; ++k) {
    for (int32_t channel = 1; channel <= kSweepChannels; ++channel) {
      // Decoded on another day of the month: the code carries its own day.
      const int32_t decodeDay = 1 + (d.day + k + channel) % scheme::kDays;
      const auto recording = [&] {
        char text[96];
        std::snprintf(text, sizeof text, "19%02d-%02d-%02d channel %d start %d length %d: ", d.year,
                      d.month, d.day, channel, e.start[k], e.length[k]);
        return std::string(text);
      };

      int32_t code = 0;
      const Rejection encoded = fastEncode(d.year, d.month, d.day, channel, e.start[k], e.length[k], &code);
      if (encoded != Rejection::None) {
        ++mismatches;
        lines += recording() + "not encoded (" + rejectionText(encoded) + ")\n";
        continue;
      }
      DecodedRecording back{};
      const Rejection decoded = fastDecode(d.year, d.month, decodeDay, code, &back);
      if (decoded == Rejection::None && back.channel == channel && back.start == e.start[k] &&
          back.length == e.length[k])
        continue;
      ++mismatches;
      char text[96];
      if (decoded != Rejection::None) {
        std::snprintf(text, sizeof text, "code %d decoded on day %d gives ", code, decodeDay);
        lines += recording() + text + rejectionText(decoded) + "\n";
      } else {
        std::snprintf(text, sizeof text, "code %d decoded on day %d gives channel %d start %d length %d\n",
                      code, decodeDay, back.channel, back.start, back.length);
        lines += recording() + text;
      }
    }
  }
  return mismatches;
}
