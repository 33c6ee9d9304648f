// SPDX-License-Identifier: MIT
#include <iterator>

#include "dialog_functions.h"
#include "host.h"
#include "messages.h"
#include "sizes.h"

namespace {

constexpr int32_t kSize = scheme::kTableIndexes;  // every value of a table index
constexpr int32_t kEmpty = -987;

struct Entry {
  int32_t start;
  int32_t leng;
};

// Indexes 0..191, the lengths 30 to 120 minutes, in the scheme's own order.
constexpr Entry kFixed[] = {
    {1830, 30}, {1600, 30}, {1930, 30}, {1630, 30}, {1530, 30}, {1730, 30}, {1800, 30}, {1430, 30},  // 0
    {1900, 30}, {1700, 60}, {1400, 30}, {2030, 30}, {1700, 30}, {1600, 120}, {2000, 30}, {1500, 30},  // 8
    {2000, 120}, {2100, 120}, {2000, 60}, {1800, 120}, {1900, 60}, {2200, 60}, {2100, 60}, {1400, 120},  // 16
    {1500, 60}, {2200, 120}, {1130, 30}, {1100, 30}, {2300, 30}, {1600, 60}, {2100, 90}, {2100, 30},  // 24
    {1230, 30}, {1330, 30}, {930, 30}, {1300, 60}, {2130, 30}, {1200, 60}, {1000, 120}, {1800, 60},  // 32
    {2200, 30}, {1200, 30}, {800, 30}, {830, 30}, {1700, 120}, {900, 30}, {2230, 30}, {1030, 30},  // 40
    {1900, 120}, {730, 30}, {2300, 60}, {1000, 60}, {700, 30}, {1300, 30}, {700, 120}, {1100, 60},  // 48
    {1400, 60}, {1000, 30}, {800, 120}, {2330, 30}, {1300, 120}, {1200, 120}, {900, 120}, {630, 30},  // 56
    {1800, 90}, {600, 30}, {530, 30}, {0, 30}, {2330, 120}, {2200, 90}, {1300, 90}, {900, 60},  // 64
    {1630, 90}, {1600, 90}, {1430, 90}, {2000, 90}, {1830, 90}, {600, 60}, {1200, 90}, {30, 30},  // 72
    {130, 120}, {0, 60}, {1700, 90}, {0, 120}, {800, 60}, {700, 60}, {2130, 120}, {500, 30},  // 80
    {1530, 90}, {1130, 120}, {1100, 120}, {830, 90}, {2230, 90}, {900, 90}, {2130, 90}, {1630, 120},  // 88
    {2330, 60}, {100, 120}, {1400, 90}, {130, 30}, {330, 120}, {1500, 90}, {1500, 120}, {2300, 120},  // 96
    {1900, 90}, {800, 90}, {430, 30}, {300, 30}, {1330, 120}, {1000, 90}, {700, 90}, {100, 30},  // 104
    {2330, 90}, {330, 30}, {200, 30}, {2230, 120}, {400, 30}, {600, 120}, {400, 120}, {230, 30},  // 112
    {630, 90}, {30, 60}, {2230, 60}, {100, 60}, {30, 120}, {2300, 90}, {1630, 60}, {830, 60},  // 120
    {0, 90}, {1930, 120}, {930, 120}, {2030, 90}, {500, 60}, {1730, 60}, {200, 120}, {1930, 90},  // 128
    {930, 90}, {1730, 120}, {630, 120}, {1830, 60}, {1430, 60}, {1130, 90}, {30, 90}, {830, 120},  // 136
    {1030, 90}, {1430, 120}, {100, 90}, {730, 120}, {2030, 120}, {300, 90}, {300, 120}, {1330, 90},  // 144
    {1230, 90}, {230, 90}, {2130, 60}, {1130, 60}, {1830, 120}, {630, 60}, {530, 60}, {200, 60},  // 152
    {1530, 120}, {730, 60}, {600, 90}, {1730, 90}, {400, 60}, {730, 90}, {430, 90}, {430, 60},  // 160
    {130, 90}, {1230, 120}, {130, 60}, {230, 120}, {1930, 60}, {300, 60}, {1030, 120}, {200, 90},  // 168
    {330, 60}, {500, 120}, {930, 60}, {230, 60}, {2030, 60}, {400, 90}, {1530, 60}, {430, 120},  // 176
    {1330, 60}, {1230, 60}, {330, 90}, {1030, 60}, {500, 90}, {530, 120}, {530, 90}, {1100, 90},  // 184
};

static_assert(std::size(kFixed) == scheme::kFixedEntries);
static_assert(kFixed[2].start == 1930 && kFixed[2].leng == 30);  // the worked example's (encoder.cpp)
// The fixed lengths, then a block of every start time for each longer length.
static_assert(scheme::kFixedEntries + (scheme::kLengths - scheme::kFixedLengths) * scheme::kStartTimes ==
              scheme::kTableEntries);

void fill(int32_t start[kSize], int32_t leng[kSize]) {
  for (int32_t j = 0; j < kSize; ++j) {
    start[j] = kEmpty;
    leng[j] = kEmpty;
  }
  for (int32_t j = 0; j < scheme::kFixedEntries; ++j) {
    start[j] = kFixed[j].start;
    leng[j] = kFixed[j].leng;
  }
  // Six blocks of 48, lengths 150 to 300, each counting down from 23:30 by half
  // hours: 2330 -> 2300 is 30 off, 2300 -> 2230 is 70.
  using namespace scheme;
  int32_t j = kFixedEntries;
  for (int32_t length = kShortestLength + kFixedLengths * kLengthStep; length <= kLongestLength;
       length += kLengthStep) {
    int32_t s = kLatestStart;
    for (int32_t k = 0; k < kStartTimes; ++k, ++j) {
      start[j] = s;
      leng[j] = length;
      s -= (j % 2 == 0) ? kHalfHour : kHour - kHalfHour;
    }
  }
}

// Each lookup owns its copy, filled on that lookup's first call.
void fillOnce(int32_t& initializer, int32_t start[kSize], int32_t leng[kSize]) {
  if (initializer != 0) return;
  initializer = 1;
  fill(start, leng);
}

}  // namespace

void decodeLookup(int32_t i, int32_t* outtime, int32_t* outdur) {
  static int32_t initializer = 0;
  static int32_t start[kSize];
  static int32_t leng[kSize];
  fillOnce(initializer, start, leng);
  if (i < 0 || i >= scheme::kTableEntries) {
    hostWarn(msg::kIllegalIndex);
  }
  int32_t t = kEmpty;
  int32_t d = kEmpty;
  if (i >= 0 && i < kSize) {
    t = start[i];
    d = leng[i];
  }
  if (t == kEmpty || d == kEmpty) {
    t = 0;
    d = 0;
  }
  *outtime = t;
  *outdur = d;
}

namespace {

// The slot of a start time on the full or half hour and a length of 30..300
// minutes in steps of 30, or -1 for any other pair, which no entry holds.
int32_t pairSlot(int32_t stime, int32_t durat) {
  using namespace scheme;
  const int32_t minutes = stime % kHour;
  if (stime < 0 || stime > kLatestStart || (minutes != 0 && minutes != kHalfHour)) return -1;
  if (durat < kShortestLength || durat > kLongestLength || durat % kLengthStep != 0) return -1;
  const int32_t halfHours = stime / kHour * 2 + minutes / kHalfHour;  // [0, 47]
  return halfHours * kLengths + durat / kLengthStep - 1;             // [0, 479]
}
// An entry for every slot.
static_assert(scheme::kStartTimes * scheme::kLengths == scheme::kTableEntries);

}  // namespace

int32_t encodeLookup(int32_t stime, int32_t durat) {
  static int32_t initializer = 0;
  static int32_t start[kSize];
  static int32_t leng[kSize];
  // Where each pair stands in this copy: the scan's answer without the scan.
  static int32_t bySlot[scheme::kTableEntries];
  if (initializer == 0) {
    fillOnce(initializer, start, leng);
    for (int32_t j = scheme::kTableEntries - 1; j >= 0; --j) bySlot[pairSlot(start[j], leng[j])] = j;
  }
  const int32_t slot = pairSlot(stime, durat);
  return slot < 0 ? 0 : bySlot[slot];  // no entry matches: 0
}
