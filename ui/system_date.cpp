// SPDX-License-Identifier: MIT
#include <ctime>

#include "ui/today.h"

// Converts a single clock reading to local time; tm_year counts from 1900 and tm_mon from 0, so 96
// and 5 become 1996 and 6.
void readSystemDate(CalendarDate* date) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  date->da_year = static_cast<int16_t>(local.tm_year + 1900);
  date->da_day = static_cast<int8_t>(local.tm_mday);
  date->da_mon = static_cast<int8_t>(local.tm_mon + 1);
}
