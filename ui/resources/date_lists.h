// SPDX-License-Identifier: MIT
// The main dialog's date lists: the items each holds, first to last, as the
// dialog fills them, and how today's date presets them. Read by the dialog and,
// through the layout exporter, by the web page.
#pragma once

#include <cstdint>

#include "ui/resources/resources.h"

struct DateList {
  int id;
  int32_t first;  // filled first, down to last
  int32_t last;
  // Today's value preset in the list is reduced mod this (0: as it is); a value
  // that is no item leaves the list on its first one.
  int32_t todayModulus;
};

inline constexpr DateList kMonthList{IDC_MONTH, 12, 1, 0};
inline constexpr DateList kDayList{IDC_DAY, 31, 1, 0};
inline constexpr DateList kYearList{IDC_YEAR, 99, 93, 100};  // the year's last two digits
inline constexpr DateList kDateLists[] = {kMonthList, kDayList, kYearList};
