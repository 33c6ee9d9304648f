// SPDX-License-Identifier: MIT
#include "cli/plain_row.h"

#include <zelto/zelto.h>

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

bool date(std::string_view text, bool dayOptional, int32_t& year, int32_t& month, int32_t& day,
          bool& hasDay) {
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
  // One pass: fields are a few bytes, shorter than a search call is worth.
  // Every byte the general reader treats apart is at most '"', below digits
  // and dashes, so most bytes take one comparison besides the delimiter's.
  fields.clear();
  std::size_t begin = 0;
  for (std::size_t i = 0; i < record.size(); ++i) {
    const char c = record[i];
    if (c == delimiter) {
      fields.push_back(record.substr(begin, i - begin));
      begin = i + 1;
    } else if (static_cast<unsigned char>(c) <= '"' && special(static_cast<unsigned char>(c))) {
      return false;
    }
  }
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
