// SPDX-License-Identifier: MIT
// One request, from the texts the user gave to a result or the reason there is none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class Status {
  Done,
  Rejected,   // the engine refused it; the message is the dialog's warning text
  Malformed,  // an argument is not in its shape; the message names it
};

// The arguments' names, as help and messages show them.
namespace arg {
inline constexpr const char* kDate = "DATE";
inline constexpr const char* kChannel = "CHANNEL";
inline constexpr const char* kStart = "START";
inline constexpr const char* kLength = "LENGTH";
inline constexpr const char* kCode = "CODE";
}  // namespace arg

struct EncodeTexts {
  std::string_view date, channel, start, length;
};

struct DecodeTexts {
  std::string_view code, date;
};

struct Decoded {
  int32_t channel = 0;
  int32_t start = 0;  // a clock value, as the dialog shows it: 1930, 930, 0
  int32_t length = 0;
};

// message is left alone on Done, so a caller can reuse one string for many requests.
Status encodeRequest(const EncodeTexts& texts, int32_t& code, std::string& message);
Status decodeRequest(const DecodeTexts& texts, Decoded& result, std::string& message);
