// SPDX-License-Identifier: MIT
#include "cli/arguments.h"

#include <charconv>

#include "cli/today.h"

namespace {

// A plain ASCII range test, so the answer does not depend on the locale and a char with a negative
// value is simply no digit.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits only, no sign, within 32 bits; count limits how many digits may appear.
Malformed parseDigits(std::string_view text, std::size_t maxCount, int32_t& value) {
  // The year passes npos as maxCount, so its length is unlimited and it can come back TooLarge;
  // the two-digit fields cannot overflow.
  if (text.empty() || text.size() > maxCount) return Malformed::NotNumber;
  for (char c : text)
    if (!isDigit(c)) return Malformed::NotNumber;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return Malformed::TooLarge;
  return end == text.data() + text.size() ? Malformed::None : Malformed::NotNumber;
}

}  // namespace

Malformed parseNumber(std::string_view text, int32_t& value) {
  // from_chars alone would take a lone "-" as no number and "-0x1" as -0; insist
  // on digits after at most one minus sign.
  const std::size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
  // Equal sizes mean nothing follows the sign: "" compares 0 with 0 and "-" compares 1 with 1.
  if (text.size() == digits) return Malformed::NotNumber;
  for (std::size_t i = digits; i < text.size(); ++i)
    if (!isDigit(text[i])) return Malformed::NotNumber;
  // The sign is converted with the digits, so -2147483648 fits while 2147483648 is TooLarge.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return Malformed::TooLarge;
  return end == text.data() + text.size() ? Malformed::None : Malformed::NotNumber;
}

Malformed parseDate(std::string_view text, bool dayOptional, Date& date) {
  // Words go first because they hold no dash and would fail below. They name a full day, so hasDay
  // is set even where the day is optional.
  if (relativeDate(text, date.year, date.month, date.day)) {
    date.hasDay = true;
    return Malformed::None;
  }
  // A leading minus leaves the year empty, which parseDigits refuses, so no negative year gets
  // through.
  const std::size_t firstDash = text.find('-');
  if (firstDash == std::string_view::npos) return Malformed::NotDate;
  const std::string_view year = text.substr(0, firstDash);
  std::string_view rest = text.substr(firstDash + 1);
  const std::size_t secondDash = rest.find('-');
  // Without a second dash the count is npos and the month takes all of rest, as in "1995-06".
  const std::string_view month = rest.substr(0, secondDash);
  const bool hasDay = secondDash != std::string_view::npos;
  if (!hasDay && !dayOptional) return Malformed::NotDate;
  // Any third dash stays in the day, so "1995-06-15-1" gives "15-1", too long for two digits.
  const std::string_view day = hasDay ? rest.substr(secondDash + 1) : std::string_view{};

  Date parsed;
  parsed.hasDay = hasDay;
  const Malformed yearShape = parseDigits(year, std::string_view::npos, parsed.year);
  if (yearShape == Malformed::TooLarge) return Malformed::TooLarge;
  if (yearShape != Malformed::None || parseDigits(month, 2, parsed.month) != Malformed::None)
    return Malformed::NotDate;
  if (hasDay && parseDigits(day, 2, parsed.day) != Malformed::None) return Malformed::NotDate;
  // Assigned only once every part has been read, so a malformed written date leaves the caller's
  // fields from this point untouched.
  date = parsed;
  return Malformed::None;
}

Malformed parseClock(std::string_view text, int32_t& value) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    const Malformed shape = parseNumber(text, value);
    return shape == Malformed::NotNumber ? Malformed::NotClock : shape;
  }
  int32_t hours = 0;
  int32_t minutes = 0;
  if (parseDigits(text.substr(0, colon), 2, hours) != Malformed::None) return Malformed::NotClock;
  const std::string_view after = text.substr(colon + 1);
  // Minutes need both digits, though the hour may have one: 9:30 becomes 930, but 9:5 is refused.
  if (after.size() != 2 || parseDigits(after, 2, minutes) != Malformed::None)
    return Malformed::NotClock;
  value = hours * 100 + minutes;  // [0, 9999]; 19:45 stays 1945 for the engine to judge
  return Malformed::None;
}

void describeMalformed(std::string_view name, std::string_view text, Malformed what,
                       bool dayOptional, std::string& message) {
  // Counts bytes of the input, not of the message, where an escaped byte takes four characters.
  constexpr std::size_t kShown = 40;
  constexpr char kHex[] = "0123456789abcdef";
  message.assign(name);
  message += ": '";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped too, so a typed "\x09" cannot be mistaken for a tab, which is shown
    // that way.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      message += static_cast<char>(c);
    } else {
      message += "\\x";
      message += kHex[c >> 4];
      message += kHex[c & 0xf];
    }
  }
  if (text.size() > kShown) message += "...";
  message += "' ";
  switch (what) {
    case Malformed::None:
    case Malformed::NotNumber:
      message += "is not a number";
      break;
    case Malformed::TooLarge:
      message += "does not fit in 32 bits";
      break;
    case Malformed::NotDate:
      message += dayOptional ? "is not a date of the form YYYY-MM or YYYY-MM-DD"
                             : "is not a date of the form YYYY-MM-DD";
      break;
    case Malformed::NotClock:
      message += "is not a start time such as 1930 or 19:30";
      break;
  }
}

std::string readLimit(const Limit& limit, const std::string& text, int32_t& value) {
  // parseNumber stores the number before the range is checked, so value may hold an out-of-range
  // number when a message is returned.
  if (parseNumber(text, value) == Malformed::None && value >= limit.low && value <= limit.high)
    return {};
  std::string message;
  describeMalformed(limit.option, text, Malformed::NotNumber, false, message);
  // Only the quoted, escaped text is wanted from describeMalformed. Searching from the end finds
  // its own closing words even when the typed text contains "is not".
  message.erase(message.rfind("is not"));
  message += "is not ";
  message += limit.what;
  message += " from " + std::to_string(limit.low) + " to " + std::to_string(limit.high);
  return message;
}
