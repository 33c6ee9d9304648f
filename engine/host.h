// SPDX-License-Identifier: MIT
// What the engine asks of the program that hosts it. Each executable defines
// both functions; the engine only declares them.
#pragma once

#include <cstdint>

// Shows a warning box (caption "Error", exclamation icon, OK) and returns once it
// has been dismissed.
void hostWarn(const char* text);

// Writes a result into one of the main dialog's fields.
void hostShowField(int32_t control, const char* text);

// The fields the engine writes.
inline constexpr int32_t kCodeField = 104;
inline constexpr int32_t kChannelField = 109;
inline constexpr int32_t kStartField = 110;
inline constexpr int32_t kDurationField = 111;
