// SPDX-License-Identifier: MIT
// encodeMain and decodeMain step for step, each step read from its table.
//
// offset() and find_top() are remembered per (day's last digit, year class,
// value), 160 walks of up to 1000 values each: too many to make on first use,
// so each entry is filled the first time it is asked for. Two threads that race
// on an entry store the same value, so relaxed atomics are all the order needed.
#include "fast.h"

#include <atomic>
#include <cstddef>

#include "dialog_functions.h"
#include "digits.h"
#include "fast_tables.h"
#include "top_search.h"
#include "value_layout.h"

namespace {

struct OffsetEntry {
  int32_t off;  // [0, 31]
  int32_t top;  // [0, 999]
};

constexpr int32_t kValues = scheme::kHighFields;  // every top part and high field
constexpr std::size_t kEntries = std::size_t{10} * scheme::kYearClasses * kValues;

// A top part in the upper bits: every entry asked for has one of 1 or more, so
// 0 is free to mean "not yet filled".
uint16_t pack(int32_t off, int32_t top) { return static_cast<uint16_t>(top << 5 | off); }
OffsetEntry unpack(uint16_t e) { return {e & 31, e >> 5}; }

std::size_t at(int32_t dayDigit, int32_t yearClass, int32_t value) {
  return static_cast<std::size_t>((dayDigit * scheme::kYearClasses + yearClass) * kValues + value);
}

// A day that ends in dayDigit, as the callers' days do (1 to 32).
int32_t dayEndingIn(int32_t dayDigit) { return dayDigit == 0 ? 10 : dayDigit; }

// All that the date offset reads of a year: the two-digit year mod 16.
int32_t yearClass(int32_t year) { return floorMod(year % 100, scheme::kYearClasses); }

std::atomic<uint16_t> mapped[kEntries];    // offset(day, year, top)
std::atomic<uint16_t> preimage[kEntries];  // find_top(day, year, high)

[[gnu::noinline]] uint16_t fillMapped(std::atomic<uint16_t>& slot, int32_t dayDigit,
                                      int32_t yearClass, int32_t top) {
  int32_t off = 0;
  int32_t topout = 0;
  offset(dayEndingIn(dayDigit), yearClass, top, &off, &topout);
  const uint16_t e = pack(off, topout);
  slot.store(e, std::memory_order_relaxed);
  return e;
}

[[gnu::noinline]] uint16_t fillPreimage(std::atomic<uint16_t>& slot, int32_t dayDigit,
                                        int32_t yearClass, int32_t high) {
  int32_t off = 0;
  const int32_t top = find_top(dayEndingIn(dayDigit), yearClass, high, &off);
  const uint16_t e = pack(off, top);
  slot.store(e, std::memory_order_relaxed);
  return e;
}

OffsetEntry cachedOffset(int32_t dayDigit, int32_t yearClass, int32_t top) {
  std::atomic<uint16_t>& slot = mapped[at(dayDigit, yearClass, top)];
  const uint16_t e = slot.load(std::memory_order_relaxed);
  return unpack(e != 0 ? e : fillMapped(slot, dayDigit, yearClass, top));
}

OffsetEntry cachedTopFor(int32_t dayDigit, int32_t yearClass, int32_t high) {
  std::atomic<uint16_t>& slot = preimage[at(dayDigit, yearClass, high)];
  const uint16_t e = slot.load(std::memory_order_relaxed);
  return unpack(e != 0 ? e : fillPreimage(slot, dayDigit, yearClass, high));
}

}  // namespace

Rejection fastEncode(int32_t year, int32_t month, int32_t day, int32_t channel, int32_t start,
                     int32_t length, int32_t* code) {
  if (!fastDateAccepted(month, day)) return Rejection::EncodeDate;
  if (channel < 1 || channel > scheme::kChannels) return Rejection::EncodeChannel;
  if (start % scheme::kHour != 0 && start % scheme::kHour != scheme::kHalfHour)
    return Rejection::EncodeMinutes;
  if (start < 0 || start > scheme::kLatestStart) return Rejection::EncodeStart;
  if (length % scheme::kLengthStep != 0 || length < scheme::kShortestLength ||
      length > scheme::kLongestLength)
    return Rejection::EncodeLength;

  const FastTables& t = fastTables();
  const int32_t fields = t.fieldsBySlot[fieldSlot(start, length)] + t.fieldsByChannel[channel - 1];
  const int32_t high = fields >> 5;  // [0, 943]
  const int32_t low = fields & 31;
  const OffsetEntry top = high == 0 ? OffsetEntry{0, 0} : cachedTopFor(day % 10, yearClass(year), high);
  // The one remainder 0..31 that makes the low-field sum come out as the low field.
  // remainderFor's answer without its loop: the sum is at least 2 and the
  // remainder enters it once.
  const int32_t rem = floorMod(low - value_layout::lowFieldSum(day, month, 0, top.off), scheme::kRemainders);
  *code = scramble(t.encode, value_layout::assemble(top.top, day, rem));
  return Rejection::None;
}

Rejection fastDecode(int32_t year, int32_t month, int32_t day, int32_t code, DecodedRecording* out) {
  if (!fastDateAccepted(month, day)) return Rejection::DecodeDate;
  if (code < 1 || code > scheme::kLargestCode) return Rejection::DecodeCode;

  const FastTables& t = fastTables();
  const Halves s1 = scrambledHalves(t.decode, code);
  const auto [top5, dayOut, rem] = value_layout::splitParts(s1.high, s1.low);
  const OffsetEntry m =
      code >= scheme::kTopSplit ? cachedOffset(dayOut % 10, yearClass(year), top5) : OffsetEntry{0, 0};
  const int32_t low = value_layout::lowFieldSum(dayOut, month, rem, m.off);  // [0, 31]
  const int32_t both = t.fromHigh[m.top] + t.fromLow[low];
  const int32_t tval = both >> 6;
  if (tval >= scheme::kTableEntries) return Rejection::IllegalIndex;
  const Entry e = t.entries[tval];
  *out = {(both & 63) + 1, e.start, e.length};
  return Rejection::None;
}
