// SPDX-License-Identifier: MIT
#include "support/today.h"

#include <optional>

#include "ui/today.h"

namespace {

// While empty, readToday falls through to the system's date.
std::optional<CalendarDate> fixed;

}  // namespace

void readToday(CalendarDate* date) {
  if (fixed) {
    *date = *fixed;
  } else {
    readSystemDate(date);
  }
}

void setToday(int year, int month, int day) {
  // The initializers follow CalendarDate's member order, day before month, unlike the parameters.
  fixed = CalendarDate{static_cast<int16_t>(year), static_cast<int8_t>(day), static_cast<int8_t>(month)};
}

void useSystemClock() { fixed.reset(); }
