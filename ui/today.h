// Today's date, read from the system clock unless a test has set it.
#pragma once

#include <cstdint>

// A calendar date as the main dialog keeps it.
struct CalendarDate {
  int16_t da_year;  // the full year, e.g. 1996
  int8_t da_day;    // 1 to 31
  int8_t da_mon;    // 1 to 12
};

// Fills `date` with today's local date, or with the date set by setToday.
void readToday(CalendarDate* date);

// Tests: every readToday from now on gives this date, until useSystemClock().
void setToday(int year, int month, int day);
void useSystemClock();
