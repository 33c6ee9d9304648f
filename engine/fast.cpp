// SPDX-License-Identifier: MIT
// encodeMain and decodeMain step for step, each step read from its table.
//
// offset() and find_top() are remembered per (year class, day's last digit,
// value), 160 walks of up to 1000 values each: too many to make on a single
// conversion's first use, so each entry is filled the first time it is asked
// for (or all at once by fastTablesWhole). Two threads that race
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
constexpr int32_t kDayDigits = 10;
constexpr std::size_t kEntries = std::size_t{kDayDigits} * scheme::kYearClasses * kValues;

// A top part in the upper bits: every entry asked for has one of 1 or more, so
// 0 is free to mean "not yet filled".
uint16_t pack(int32_t off, int32_t top) { return static_cast<uint16_t>(top << 5 | off); }
OffsetEntry unpack(uint16_t e) { return {e & 31, e >> 5}; }

// Entries by year class, then the day's last digit, then value: a date's entries
// are one row, a year class's ten.
uint32_t rowOf(int32_t yearClass, int32_t dayDigit) {
  return static_cast<uint32_t>((yearClass * kDayDigits + dayDigit) * kValues);
}

struct EntryKey {
  int32_t day;  // one that ends in the entry's digit, as the callers' days do (1 to 32)
  int32_t yearClass;
  int32_t value;
};

EntryKey keyOf(std::size_t at) {
  const auto row = static_cast<int32_t>(at / kValues);
  const int32_t dayDigit = row % kDayDigits;
  return {dayDigit == 0 ? 10 : dayDigit, row / kDayDigits, static_cast<int32_t>(at % kValues)};
}

// All that the date offset reads of a year: the two-digit year mod 16.
int32_t yearClass(int32_t year) { return floorMod(year % 100, scheme::kYearClasses); }

std::atomic<uint16_t> mapped[kEntries];    // offset(day, year, top)
std::atomic<uint16_t> preimage[kEntries];  // find_top(day, year, high)

[[gnu::noinline]] uint16_t fillMapped(std::size_t at) {
  const EntryKey k = keyOf(at);
  int32_t off = 0;
  int32_t topout = 0;
  offset(k.day, k.yearClass, k.value, &off, &topout);
  const uint16_t e = pack(off, topout);
  mapped[at].store(e, std::memory_order_relaxed);
  return e;
}

[[gnu::noinline]] uint16_t fillPreimage(std::size_t at) {
  const EntryKey k = keyOf(at);
  int32_t off = 0;
  const int32_t top = find_top(k.day, k.yearClass, k.value, &off);
  const uint16_t e = pack(off, top);
  preimage[at].store(e, std::memory_order_relaxed);
  return e;
}

OffsetEntry cachedOffset(std::size_t at) {
  const uint16_t e = mapped[at].load(std::memory_order_relaxed);
  return unpack(e != 0 ? e : fillMapped(at));
}

OffsetEntry cachedTopFor(std::size_t at) {
  const uint16_t e = preimage[at].load(std::memory_order_relaxed);
  return unpack(e != 0 ? e : fillPreimage(at));
}

// The one definition of each conversion, inlined into the functions below so
// that a single call pays for no date kept in memory.
[[gnu::always_inline]] inline FastDate dateOf(int32_t year, int32_t month, int32_t day) {
  if (!fastDateAccepted(month, day)) return {};
  const int32_t yc = yearClass(year);
  return {month, day, rowOf(yc, day % kDayDigits), rowOf(yc, 0)};
}

[[gnu::always_inline]] inline Rejection encodeOn(FastDate date, int32_t channel, int32_t start,
                                                 int32_t length, int32_t* code) {
  if (date.month == 0) return Rejection::EncodeDate;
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
  const OffsetEntry top =
      high == 0 ? OffsetEntry{0, 0} : cachedTopFor(date.topRow + static_cast<std::size_t>(high));
  // The one remainder 0..31 that makes the low-field sum come out as the low field.
  // remainderFor's answer without its loop: the sum is at least 2 and the
  // remainder enters it once.
  const int32_t rem =
      floorMod(low - value_layout::lowFieldSum(date.day, date.month, 0, top.off), scheme::kRemainders);
  // assemble's value, as the halves the scramble reads.
  *code = scramble(t.encode, Halves{top.top, value_layout::lowPart(date.day, rem)});
  return Rejection::None;
}

[[gnu::always_inline]] inline Rejection decodeOn(FastDate date, int32_t code, DecodedRecording* out) {
  if (date.month == 0) return Rejection::DecodeDate;
  if (code < 1 || code > scheme::kLargestCode) return Rejection::DecodeCode;

  const FastTables& t = fastTables();
  const Halves s1 = scrambledHalves(t.decode, code);
  const auto [top5, dayOut, rem] = value_layout::splitParts(s1.high, s1.low);
  const OffsetEntry m =
      code >= scheme::kTopSplit
          ? cachedOffset(date.offsetRows + static_cast<std::size_t>((dayOut % kDayDigits) * kValues + top5))
          : OffsetEntry{0, 0};
  const int32_t low = value_layout::lowFieldSum(dayOut, date.month, rem, m.off);  // [0, 31]
  const int32_t both = t.fromHigh[m.top] + t.fromLow[low];
  const int32_t tval = both >> 6;
  if (tval >= scheme::kTableEntries) return Rejection::IllegalIndex;
  const Entry e = t.entries[tval];
  *out = {(both & 63) + 1, e.start, e.length};
  return Rejection::None;
}

}  // namespace

FastDate fastDate(int32_t year, int32_t month, int32_t day) { return dateOf(year, month, day); }

void fastTablesWhole() {
  fastTables();
  for (std::size_t at = 0; at < kEntries; ++at) {
    const int32_t value = static_cast<int32_t>(at % kValues);
    if (value < 1 || value > scheme::kLargestTop) continue;  // never asked for
    cachedOffset(at);
    cachedTopFor(at);
  }
}

Rejection fastEncodeOn(FastDate date, int32_t channel, int32_t start, int32_t length, int32_t* code) {
  return encodeOn(date, channel, start, length, code);
}

Rejection fastDecodeOn(FastDate date, int32_t code, DecodedRecording* out) {
  return decodeOn(date, code, out);
}

void fastEncodeChannels(FastDate date, int32_t start, int32_t length, int32_t count,
                        int32_t* codes, Rejection* results) {
  for (int32_t c = 0; c < count; ++c) results[c] = encodeOn(date, c + 1, start, length, &codes[c]);
}

Rejection fastEncode(int32_t year, int32_t month, int32_t day, int32_t channel, int32_t start,
                     int32_t length, int32_t* code) {
  return encodeOn(dateOf(year, month, day), channel, start, length, code);
}

Rejection fastDecode(int32_t year, int32_t month, int32_t day, int32_t code, DecodedRecording* out) {
  return decodeOn(dateOf(year, month, day), code, out);
}
