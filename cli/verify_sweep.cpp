// SPDX-License-Identifier: MIT
#include "cli/verify_sweep.h"

#include <algorithm>
#include <cstdio>

#include "engine/dialog_functions.h"
#include "engine/fast.h"

namespace {

// 84..99 run through every remainder mod 16 and include the dialog's years.
constexpr int32_t kFirstYear = 84;
// From 84 to 95 the remainders are 4 to 15, and 96 to 99 give 0 to 3.
constexpr int32_t kYearClasses = scheme::kYearClasses;

}  // namespace

// The start and length of every table index, as the dialog's own lookup gives them.
struct RoundTrips::Expected {
  int32_t start[kSweepTableSize], length[kSweepTableSize];
};

// Takes its lists by value because it fills, sorts and trims them. Month 6 with day 15 given twice
// yields 16 dates, 1984 to 1999. Days run to the same limit in every month, so February 31 is
// swept too.
std::vector<SweepDate> sweepDates(std::vector<int32_t> months, std::vector<int32_t> days) {
  if (months.empty())
    for (int32_t m = 1; m <= scheme::kMonths; ++m) months.push_back(m);
  if (days.empty())
    for (int32_t d = 1; d <= scheme::kDays; ++d) days.push_back(d);
  for (std::vector<int32_t>* list : {&months, &days}) {  // a repeated value is swept once
    // std::unique drops only neighbouring repeats, so the list has to be sorted first.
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

// Looks the whole table up once; each later check only reads it, so one object can serve any
// number of dates.
RoundTrips::RoundTrips() : expected_(std::make_unique<Expected>()) {
  Expected& e = *expected_;
  for (int32_t k = 0; k < kSweepTableSize; ++k) decodeLookup(k, &e.start[k], &e.length[k]);
}

// Defined here, where Expected is complete: unique_ptr cannot delete a type that the header only
// declares.
RoundTrips::~RoundTrips() = default;

uint64_t RoundTrips::check(const SweepDate& d, std::string& lines) const {
  const Expected& e = *expected_;
  uint64_t mismatches = 0;
  const FastDate date = fastDate(d.year, d.month, d.day);
  FastDate decodeDates[scheme::kDays];
  for (int32_t day = 1; day <= scheme::kDays; ++day) decodeDates[day - 1] = fastDate(d.year, d.month, day);
  for (int32_t k = 0; k < kSweepTableSize; ++k) {
    const int32_t start = e.start[k];
    const int32_t length = e.length[k];
    const auto recording = [&](int32_t channel) {
      char text[96];
      std::snprintf(text, sizeof text, "19%02d-%02d-%02d channel %d start %d length %d: ", d.year,
                    d.month, d.day, channel, start, length);
      return std::string(text);
    };
    // Every channel encoded, then every code decoded: conversions that do not
    // wait for each other, which the processor overlaps.
    int32_t codes[kSweepChannels] = {};
    Rejection encoded[kSweepChannels];
    fastEncodeChannels(date, start, length, kSweepChannels, codes, encoded);
    // Decoded on another day of the month: the code carries its own day.
    int32_t decodeDay = 1 + (d.day + k) % scheme::kDays;
    for (int32_t c = 0; c < kSweepChannels; ++c) {
      const int32_t channel = c + 1;
      const int32_t code = codes[c];
      decodeDay = decodeDay == scheme::kDays ? 1 : decodeDay + 1;  // 1 + (day + k + channel) % 31
      if (encoded[c] != Rejection::None) {
        ++mismatches;
        lines += recording(channel) + "not encoded (" + rejectionText(encoded[c]) + ")\n";
        continue;
      }
      DecodedRecording back{};
      const Rejection decoded = fastDecodeOn(decodeDates[decodeDay - 1], code, &back);
      if (decoded == Rejection::None && back.channel == channel && back.start == start &&
          back.length == length)
        continue;
      ++mismatches;
      char text[96];
      if (decoded != Rejection::None) {
        std::snprintf(text, sizeof text, "code %d decoded on day %d gives ", code, decodeDay);
        lines += recording(channel) + text + rejectionText(decoded) + "\n";
      } else {
        std::snprintf(text, sizeof text, "code %d decoded on day %d gives channel %d start %d length %d\n",
                      code, decodeDay, back.channel, back.start, back.length);
        lines += recording(channel) + text;
      }
    }
  }
  return mismatches;
}
