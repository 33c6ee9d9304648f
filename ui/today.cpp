#include "ui/today.h"

#include <ctime>
#include <optional>

namespace {

std::optional<CalendarDate> fixed;

}  // namespace

void readToday(CalendarDate* date) {
  if (fixed) {
    *date = *fixed;
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  date->da_year = static_cast<int16_t>(local.tm_year + 1900);
  date->da_day = static_cast<int8_t>(local.tm_mday);
  date->da_mon = static_cast<int8_t>(local.tm_mon + 1);
}

void setToday(int year, int month, int day) {
  fixed = CalendarDate{static_cast<int16_t>(year), static_cast<int8_t>(day),
                       static_cast<int8_t>(month)};
}

void useSystemClock() { fixed.reset(); }
