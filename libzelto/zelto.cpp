// SPDX-License-Identifier: MIT
// The C interface over the fast path. Only these three functions leave the
// library; everything else is hidden.
#include <zelto/zelto.h>

#include "engine/fast.h"
#include "engine/rejection.h"

#ifdef _WIN32
#define ZELTO_EXPORT  // Windows' programs link this code in; there is no DLL of it
#else
#define ZELTO_EXPORT __attribute__((visibility("default")))
#endif

static_assert(ZELTO_OK == static_cast<int>(Rejection::None));
static_assert(ZELTO_DECODE_DATE == static_cast<int>(Rejection::DecodeDate));
static_assert(ZELTO_DECODE_CODE == static_cast<int>(Rejection::DecodeCode));
static_assert(ZELTO_ILLEGAL_INDEX == static_cast<int>(Rejection::IllegalIndex));
static_assert(ZELTO_ENCODE_DATE == static_cast<int>(Rejection::EncodeDate));
static_assert(ZELTO_ENCODE_CHANNEL == static_cast<int>(Rejection::EncodeChannel));
static_assert(ZELTO_ENCODE_MINUTES == static_cast<int>(Rejection::EncodeMinutes));
static_assert(ZELTO_ENCODE_START == static_cast<int>(Rejection::EncodeStart));
static_assert(ZELTO_ENCODE_LENGTH == static_cast<int>(Rejection::EncodeLength));
static_assert(sizeof(int) == sizeof(int32_t), "the engine's numbers are 32-bit ints");

extern "C" {

// A negative year is not a date, as on the command line; the scheme would
// give it a code of its own.
ZELTO_EXPORT int zelto_encode(int year, int month, int day, int channel, int start, int length,
                              long* code) {
  if (year < 0) return ZELTO_ENCODE_DATE;
  int32_t value = 0;
  const Rejection r = fastEncode(year, month, day, channel, start, length, &value);
  if (r == Rejection::None && code != nullptr) *code = value;
  return static_cast<int>(r);
}

// The day takes no part in a decode (the code carries its own), so any valid one will do.
ZELTO_EXPORT int zelto_decode(int year, int month, long code, int* channel, int* start, int* length) {
  if (year < 0) return ZELTO_DECODE_DATE;
  // A long code beyond 32 bits is out of range as it stands, not cut down to one that fits.
  const int32_t narrow = code >= 0 && code <= scheme::kLargestCode ? static_cast<int32_t>(code) : -1;
  DecodedRecording d{};
  const Rejection r = fastDecode(year, month, 1, narrow, &d);
  if (r == Rejection::None) {
    if (channel != nullptr) *channel = d.channel;
    if (start != nullptr) *start = d.start;
    if (length != nullptr) *length = d.length;
  }
  return static_cast<int>(r);
}

ZELTO_EXPORT const char* zelto_message(int rejection) {
  return rejectionText(static_cast<Rejection>(rejection));
}

}  // extern "C"
