// SPDX-License-Identifier: MIT
#include "cli/today.h"

#include <ctime>

bool relativeDate(std::string_view word, int32_t& year, int32_t& month, int32_t& day) {
  int shift = 0;
  if (word == "yesterday") {
    shift = -1;
  } else if (word == "tomorrow") {
    shift = 1;
  } else if (word != "today") {
    return false;
  }
  const std::time_t now = std::time(nullptr);
  const std::tm* clock = std::localtime(&now);
  if (clock == nullptr) return false;
  std::tm local = *clock;
  // mktime carries a day past the month's end into the next month and year;
  // noon keeps a daylight-saving change from moving the date.
  local.tm_mday += shift;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  std::mktime(&local);
  year = local.tm_year + 1900;
  month = local.tm_mon + 1;
  day = local.tm_mday;
  return true;
}
