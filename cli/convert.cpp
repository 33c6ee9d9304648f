// SPDX-License-Identifier: MIT
#include "cli/convert.h"

#include <zelto/zelto.h>

#include "cli/arguments.h"
#include "engine/sizes.h"

namespace {

// Returns the status along with filling message, so that a caller can leave in one statement.
Status rejected(int rejection, std::string& message) {
  message.assign(zelto_message(rejection));
  return Status::Rejected;
}

// The counterpart of rejected for a text that could not be parsed, so the library was never
// called. The encode calls pass false for dayOptional, the decode calls true.
Status malformed(const char* name, std::string_view text, Malformed what, bool dayOptional,
                 std::string& message) {
  describeMalformed(name, text, what, dayOptional, message);
  return Status::Malformed;
}

}  // namespace

// Parses in the order date, channel, start, length and stops at the first bad text, so message
// names only that one. code is written only on Done.
Status encodeRequest(const EncodeTexts& texts, int32_t& code, std::string& message) {
  Date date;
  int32_t channel = 0;
  int32_t start = 0;
  int32_t length = 0;
  if (Malformed m = parseDate(texts.date, false, date); m != Malformed::None)
    return malformed(arg::kDate, texts.date, m, false, message);
  if (Malformed m = parseNumber(texts.channel, channel); m != Malformed::None)
    return malformed(arg::kChannel, texts.channel, m, false, message);
  if (Malformed m = parseClock(texts.start, start); m != Malformed::None)
    return malformed(arg::kStart, texts.start, m, false, message);
  if (Malformed m = parseNumber(texts.length, length); m != Malformed::None)
    return malformed(arg::kLength, texts.length, m, false, message);

  // The library writes through a pointer to long, whose size varies by platform, hence the local;
  // the range noted below makes the narrowing lossless.
  long value = 0;
  if (const int r = zelto_encode(date.year, date.month, date.day, channel, start, length, &value); r != ZELTO_OK)
    return rejected(r, message);
  code = static_cast<int32_t>(value);  // [1, 999999]
  return Status::Done;
}

// The code is parsed before the date, so when both are malformed the message names CODE. Use
// result only on Done.
Status decodeRequest(const DecodeTexts& texts, Decoded& result, std::string& message) {
  int32_t code = 0;
  Date date;
  if (Malformed m = parseNumber(texts.code, code); m != Malformed::None)
    return malformed(arg::kCode, texts.code, m, true, message);
  // Here the date may come without a day, which date.hasDay records for the check below.
  if (Malformed m = parseDate(texts.date, true, date); m != Malformed::None)
    return malformed(arg::kDate, texts.date, m, true, message);
  // The code carries its own day, so the library takes none; a day given is
  // held to the dialog's bounds all the same, in the same check as the month.
  if (date.hasDay && (date.day < 1 || date.day > scheme::kDays)) return rejected(ZELTO_DECODE_DATE, message);
  // Gets only year and month from the date, and writes straight into result's fields.
  if (const int r = zelto_decode(date.year, date.month, code, &result.channel, &result.start, &result.length);
      r != ZELTO_OK)
    return rejected(r, message);
  return Status::Done;
}
