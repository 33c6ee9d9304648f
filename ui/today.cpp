// SPDX-License-Identifier: MIT
// The programs' today: the system clock's.
#include "ui/today.h"

void readToday(CalendarDate* date) { readSystemDate(date); }
