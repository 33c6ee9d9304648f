// SPDX-License-Identifier: MIT
// Today's date. The programs link ui/today.cpp, which reads the system clock;
// tests link a date of their own (tests/support/today.h).
#pragma once

#include <cstdint>

// A calendar date as the main dialog keeps it.
struct CalendarDate {
  int16_t da_year;  // the full year, e.g. 1996
  int8_t da_day;    // 1 to 31
  int8_t da_mon;    // 1 to 12
};

// Fills `date` with today's date.
void readToday(CalendarDate* date);

// The system clock's local date.
void readSystemDate(CalendarDate* date);
