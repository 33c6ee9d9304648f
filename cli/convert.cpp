#include "cli/convert.h"

#include <charconv>
#include <cstring>

#include "cli/arguments.h"
#include "cli/capture.h"
#include "engine/host.h"
#include "engine/zelto.h"

namespace {

// The engine writes its fields as plain decimal text; read them back as numbers.
bool fieldValue(int32_t control, int32_t& value) {
  const char* text = capture::field(control);
  if (text == nullptr) return false;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  return error == std::errc{} && stop == end;
}

// Warned, or wrote nothing usable: either way the request has no result.
Status rejected(std::string& message) {
  const char* warning = capture::warning();
  message.assign(warning != nullptr ? warning : "no result");
  return Status::Rejected;
}

Status malformed(const char* name, std::string_view text, Malformed what, bool dayOptional,
                 std::string& message) {
  describeMalformed(name, text, what, dayOptional, message);
  return Status::Malformed;
}

}  // namespace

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

  capture::clear();
  decode = 0;  // as the dialog's Encode button sets it
  encodeMain(date.month, date.day, date.year, channel, start, length);
  if (capture::warning() != nullptr || !fieldValue(kCodeField, code)) return rejected(message);
  return Status::Done;
}

Status decodeRequest(const DecodeTexts& texts, Decoded& result, std::string& message) {
  int32_t code = 0;
  Date date;
  if (Malformed m = parseNumber(texts.code, code); m != Malformed::None)
    return malformed(arg::kCode, texts.code, m, true, message);
  if (Malformed m = parseDate(texts.date, true, date); m != Malformed::None)
    return malformed(arg::kDate, texts.date, m, true, message);
  // Without a day any valid one will do: the code carries its own day.
  const int32_t day = date.hasDay ? date.day : 1;

  capture::clear();
  decode = 1;  // as the dialog's Decode button sets it
  decodeMain(date.month, day, date.year, code);
  // An illegal table index warns but may still write fields; the warning decides.
  if (capture::warning() != nullptr || !fieldValue(kChannelField, result.channel) ||
      !fieldValue(kStartField, result.start) || !fieldValue(kDurationField, result.length))
    return rejected(message);
  return Status::Done;
}
