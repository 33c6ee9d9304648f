// SPDX-License-Identifier: MIT
#include "cli/plain_row.h"

#include <zelto/zelto.h>

#include <bit>
#include <cstring>

#include "engine/sizes.h"

namespace {

// Bytes that the general reader treats apart: quotes and line ends.
bool special(unsigned char c) { return c == '"' || c == '\r' || c == '\n'; }

// 1 to 9 digits: within 32 bits, as the strict readers read them.
bool digits(std::string_view text, int32_t& value) {
  if (text.empty() || text.size() > 9) return false;
  int32_t v = 0;
  for (char c : text) {
    const auto d = static_cast<unsigned>(c - '0');
    if (d > 9) return false;
    v = v * 10 + static_cast<int32_t>(d);
  }
  value = v;
  return true;
}

// YEAR-MM-DD, or YEAR-MM where the day may be left out: months and days of
// one or two digits.
std::size_t dash(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '-') return i;
  return std::string_view::npos;
}

// The digits at `at` in text, as a number; false when one is not a digit.
template <std::size_t N>
bool fixedDigits(std::string_view text, const std::size_t (&at)[N], int32_t& value) {
  unsigned v = 0, bad = 0;
  for (std::size_t i : at) {
    const auto d = static_cast<unsigned>(text[i] - '0');
    bad |= d > 9 ? 1u : 0u;
    v = v * 10 + d;
  }
  value = static_cast<int32_t>(v);
  return bad == 0;
}

bool date(std::string_view text, bool dayOptional, int32_t& year, int32_t& month, int32_t& day,
          bool& hasDay) {
  // The common shapes, YYYY-MM-DD and YYYY-MM, read at their places.
  if ((text.size() == 10 && text[7] == '-') || (dayOptional && text.size() == 7)) {
    hasDay = text.size() == 10;
    constexpr std::size_t kYear[] = {0, 1, 2, 3}, kMonth[] = {5, 6}, kDay[] = {8, 9};
    return text[4] == '-' && fixedDigits(text, kYear, year) && fixedDigits(text, kMonth, month) &&
           (!hasDay || fixedDigits(text, kDay, day));
  }
  const std::size_t first = dash(text);
  if (first == std::string_view::npos || !digits(text.substr(0, first), year)) return false;
  const std::string_view rest = text.substr(first + 1);
  const std::size_t second = dash(rest);
  hasDay = second != std::string_view::npos;
  if (!hasDay && !dayOptional) return false;
  const std::string_view m = rest.substr(0, second);
  if (m.size() > 2 || !digits(m, month)) return false;
  if (!hasDay) return true;
  const std::string_view d = rest.substr(second + 1);
  return d.size() <= 2 && digits(d, day);
}

}  // namespace

bool splitPlainRecord(std::string_view record, char delimiter, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t begin = 0;
  const auto byte = [&](std::size_t i) {
    const char c = record[i];
    if (c == delimiter) {
      fields.push_back(record.substr(begin, i - begin));
      begin = i + 1;
    }
    return !special(static_cast<unsigned char>(c));
  };
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time, the delimiters found by their marks; a word that
    // may hold a byte to treat apart (a quote, or one below 0x0E as line ends
    // are) goes byte by byte.
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    constexpr uint64_t kHigh = 0x8080808080808080u;
    const auto zeroBytes = [](uint64_t word) { return ~(((word & kLow7) + kLow7) | word | kLow7); };
    const uint64_t delimiters = kOnes * static_cast<unsigned char>(delimiter);
    for (; i + 8 <= record.size(); i += 8) {
      uint64_t word = 0;
      std::memcpy(&word, record.data() + i, 8);
      if ((zeroBytes(word ^ (kOnes * '"')) | ((word - kOnes * 0x0E) & ~word & kHigh)) != 0) {
        for (std::size_t j = i; j < i + 8; ++j)
          if (!byte(j)) return false;
        continue;
      }
      for (uint64_t marks = zeroBytes(word ^ delimiters); marks != 0; marks &= marks - 1) {
        const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
        fields.push_back(record.substr(begin, at - begin));
        begin = at + 1;
      }
    }
  }
  for (; i < record.size(); ++i)
    if (!byte(i)) return false;
  fields.push_back(record.substr(begin));
  return true;
}

bool plainEncode(const EncodeTexts& texts, int32_t& code) {
  int32_t year = 0, month = 0, day = 0, channel = 0, start = 0, length = 0;
  bool hasDay = false;
  if (!date(texts.date, false, year, month, day, hasDay) || !digits(texts.channel, channel) ||
      !digits(texts.start, start) || !digits(texts.length, length))
    return false;
  long value = 0;
  if (zelto_encode(year, month, day, channel, start, length, &value) != ZELTO_OK) return false;
  code = static_cast<int32_t>(value);
  return true;
}

bool plainDecode(const DecodeTexts& texts, Decoded& result) {
  int32_t code = 0, year = 0, month = 0, day = 1;
  bool hasDay = false;
  if (!digits(texts.code, code) || !date(texts.date, true, year, month, day, hasDay)) return false;
  if (hasDay && (day < 1 || day > scheme::kDays)) return false;  // the general path says why
  return zelto_decode(year, month, code, &result.channel, &result.start, &result.length) == ZELTO_OK;
}

namespace {

// Reads the record's values in one pass, each 1 to `most` digits, each
// followed by its own byte (0: the record's end): the fields' split and
// their reading at once, for a row of exactly the command's columns.
class Values {
 public:
  explicit Values(std::string_view record) : at_(record.data()), end_(record.data() + record.size()) {}
  bool next(int32_t& value, std::size_t most, char after) {
    const char* first = at_;
    uint32_t v = 0;
    while (at_ < end_ && static_cast<unsigned>(*at_ - '0') <= 9) v = v * 10 + static_cast<unsigned>(*at_++ - '0');
    const auto count = static_cast<std::size_t>(at_ - first);
    if (count == 0 || count > most) return false;
    value = static_cast<int32_t>(v);  // at most 9 digits
    if (after == 0) return at_ == end_;
    if (at_ == end_ || *at_ != after) return false;
    ++at_;
    return true;
  }
  bool atEnd() const { return at_ == end_; }

 private:
  const char* at_;
  const char* end_;
};

}  // namespace

bool plainColumnsOnly(char delimiter) { return delimiter != '-' && static_cast<unsigned>(delimiter - '0') > 9; }

bool plainEncodeRow(std::string_view record, char delimiter, int32_t& code) {
  int32_t year = 0, month = 0, day = 0, channel = 0, start = 0, length = 0;
  Values v(record);
  if (!(v.next(year, 9, '-') && v.next(month, 2, '-') && v.next(day, 2, delimiter) && v.next(channel, 9, delimiter) &&
        v.next(start, 9, delimiter) && v.next(length, 9, 0)))
    return false;
  long value = 0;
  if (zelto_encode(year, month, day, channel, start, length, &value) != ZELTO_OK) return false;
  code = static_cast<int32_t>(value);
  return true;
}

bool plainDecodeRow(std::string_view record, char delimiter, Decoded& result) {
  int32_t code = 0, year = 0, month = 0, day = 1;
  Values v(record);
  if (!(v.next(code, 9, delimiter) && v.next(year, 9, '-'))) return false;
  Values rest = v;
  if (!rest.next(month, 2, 0)) {
    if (!(v.next(month, 2, '-') && v.next(day, 2, 0))) return false;
    if (day < 1 || day > scheme::kDays) return false;  // the general path says why
  }
  return zelto_decode(year, month, code, &result.channel, &result.start, &result.length) == ZELTO_OK;
}
