// SPDX-License-Identifier: MIT
// Every text the engine can show, exactly as the user sees it.
#pragma once

namespace msg {

inline constexpr const char* kFatal = "PANIC: Fatal Error";
inline constexpr const char* kIllegalIndex = "PANIC, Illegal table index";

// Decoder rejections.
inline constexpr const char* kDecodeDate = "Invalid date!";
inline constexpr const char* kDecodeCode =
    "Sorry, I cant process that code value.  I can only do codes with 6 digits or fewer.";

// Encoder rejections (the date text has no exclamation mark here).
inline constexpr const char* kEncodeDate = "Invalid date";
inline constexpr const char* kEncodeChannel = "Invalid channel number";
inline constexpr const char* kEncodeMinutes = "Invalid start time";
inline constexpr const char* kEncodeStart = "Sorry, I can't process that starting time";
inline constexpr const char* kEncodeLength = "Sorry, I can't process that program length";

inline constexpr const char* kAll[] = {kFatal,       kIllegalIndex,  kDecodeDate,
                                       kDecodeCode,  kEncodeDate,    kEncodeChannel,
                                       kEncodeMinutes, kEncodeStart, kEncodeLength};

}  // namespace msg
