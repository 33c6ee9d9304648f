// SPDX-License-Identifier: MIT
// Strict readers for the values a user types. Unlike the dialog's lenient text
// conversion they accept a value only in its exact shape, and never wrap: every
// value they give is the number the text says. Judging the value (is the month
// 1 to 12?) is left to the engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class Malformed {
  None,
  NotNumber,   // not an optional '-' followed by digits
  TooLarge,    // digits beyond 32 bits
  NotDate,     // not YYYY-MM-DD (or YYYY-MM where the day is optional)
  NotClock,    // neither a clock value nor HH:MM
};

struct Date {
  int32_t year = 0;  // as written: 1995, 95 and 2095 all reach the engine as they are
  int32_t month = 0;
  int32_t day = 0;
  bool hasDay = false;
};

// An optional '-' and one or more digits, within 32 bits. Leading zeros are fine.
Malformed parseNumber(std::string_view text, int32_t& value);

// YEAR-MM-DD: a year of one or more digits, a month and a day of one or two digits.
// With dayOptional, YEAR-MM is accepted too and leaves hasDay false. The words
// today, yesterday and tomorrow are dates by the local clock.
Malformed parseDate(std::string_view text, bool dayOptional, Date& date);

// A clock value as the dialog takes it (1930, 0930, 0) or HH:MM (19:30, 9:30),
// which becomes hours * 100 + minutes.
Malformed parseClock(std::string_view text, int32_t& value);

// "CHANNEL: '4x' is not a number", the text shown cut short and escaped so that
// the message stays one printable line whatever was typed.
void describeMalformed(std::string_view name, std::string_view text, Malformed what,
                       bool dayOptional, std::string& message);

// An option's number and the values it takes, for its messages.
struct Limit {
  const char* option;
  const char* what;
  int32_t low, high;
};

// "" or what is wrong: "--month: '13' is not a month from 1 to 12".
std::string readLimit(const Limit& limit, const std::string& text, int32_t& value);
