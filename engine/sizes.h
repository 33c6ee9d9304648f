// SPDX-License-Identifier: MIT
// The scheme's sizes, stated once; the tables that depend on them pin them with
// static_asserts where they are defined.
#pragma once

#include <cstdint>

namespace scheme {

// Dates as the dialog's lists give them; only these bounds are checked, not the
// calendar.
inline constexpr int32_t kMonths = 12;
inline constexpr int32_t kDays = 31;

inline constexpr int32_t kChannels = 48;  // channels 1..48

// Start times are clock values, hours * kHour + minutes, on the full or half hour.
inline constexpr int32_t kHour = 100;
inline constexpr int32_t kHalfHour = 30;
inline constexpr int32_t kLatestStart = 2330;  // 23:30
inline constexpr int32_t kStartTimes = 48;     // 00:00 to 23:30 by half hours

// Lengths are whole minutes in steps of kLengthStep.
inline constexpr int32_t kLengthStep = 30;
inline constexpr int32_t kShortestLength = 30;
inline constexpr int32_t kLongestLength = 300;
inline constexpr int32_t kLengths = 10;       // 30 to 300 minutes by 30
inline constexpr int32_t kFixedLengths = 4;   // 30 to 120: the entries listed one by one

inline constexpr int32_t kTableEntries = kStartTimes * kLengths;      // 480: every pair once
inline constexpr int32_t kFixedEntries = kStartTimes * kFixedLengths;  // 192

// A table index of 9 bits and a channel value of 6 are packed into a high field
// of 10 bits and a low field of 5.
inline constexpr int32_t kTableIndexes = 1 << 9;
inline constexpr int32_t kHighFields = 1 << 10;
inline constexpr int32_t kLowFields = 1 << 5;

// A descrambled code is top * kTopSplit + low, and the low part is
// kRemainders * (day - 1) + remainder + 1: a day holds one remainder for every
// value of the 5-bit low field, which the low-field sum is reduced onto.
inline constexpr int32_t kTopSplit = 1000;
inline constexpr int32_t kRemainders = kLowFields;
inline constexpr int32_t kLargestTop = kTopSplit - 1;  // three digits
inline constexpr int32_t kLargestCode = 999999;        // six digits
inline constexpr int32_t kYearClasses = 16;            // a code depends on the year mod 16

static_assert(kTableEntries == 480 && kFixedEntries == 192);
static_assert(kTableEntries <= kTableIndexes);
static_assert(kChannels <= 1 << 6, "a channel value has 6 bits");
static_assert(kStartTimes == (kLatestStart / kHour + 1) * 2, "the full and the half hour of every hour");
static_assert(kLatestStart % kHour == kHalfHour && kHalfHour * 2 < kHour);
static_assert(kShortestLength == kLengthStep && kLengths == kLongestLength / kLengthStep);
static_assert(kRemainders * kDays < kTopSplit, "the low part keeps below the split");
static_assert(kLargestCode == kTopSplit * kTopSplit - 1, "a top part and a low part of three digits");

}  // namespace scheme
