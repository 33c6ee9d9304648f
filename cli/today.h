// SPDX-License-Identifier: MIT
// Dates named relative to today, by the local clock.
#pragma once

#include <cstdint>
#include <string_view>

// For "today", "yesterday" and "tomorrow": sets the date and returns true.
bool relativeDate(std::string_view word, int32_t& year, int32_t& month, int32_t& day);
