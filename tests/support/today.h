// SPDX-License-Identifier: MIT
// Today for tests: the program's readToday gives the date set here.
#pragma once

// Every readToday from now on gives this date, until useSystemClock().
void setToday(int year, int month, int day);
void useSystemClock();
