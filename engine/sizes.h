// The scheme's sizes, stated once; the tables that depend on them pin them with
// static_asserts where they are defined.
#pragma once

#include <cstdint>

namespace scheme {

inline constexpr int32_t kChannels = 48;      // channels 1..48
inline constexpr int32_t kStartTimes = 48;    // 00:00 to 23:30 by half hours
inline constexpr int32_t kLengths = 10;       // 30 to 300 minutes by 30
inline constexpr int32_t kFixedLengths = 4;   // 30 to 120: the entries listed one by one
inline constexpr int32_t kTableEntries = kStartTimes * kLengths;      // 480: every pair once
inline constexpr int32_t kFixedEntries = kStartTimes * kFixedLengths;  // 192
inline constexpr int32_t kLargestCode = 999999;  // six digits
inline constexpr int32_t kYearClasses = 16;      // a code depends on the year mod 16

static_assert(kTableEntries == 480 && kFixedEntries == 192);
static_assert(kTableEntries <= 512, "a table index has 9 bits");

}  // namespace scheme
