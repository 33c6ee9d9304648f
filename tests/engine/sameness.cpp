// SPDX-License-Identifier: MIT
#include "sameness.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/decimal.h"
#include "engine/dialog_functions.h"
#include "engine/fast.h"
#include "engine/host.h"
#include "engine/sizes.h"

namespace {

// Runs each input through the dialog's encodeMain or decodeMain and through the fast path, and
// counts a mismatch unless both agree. The dialog's functions answer through hostWarn and
// hostShowField, which leave the first warning and the last text of each field in the global seen;
// the fast functions return a rejection and plain numbers, which are brought to the same terms.
// Because seen and decode are globals, clearing, setting the direction, calling and comparing must
// keep that order, on one thread at a time.
struct Seen {
  const char* warning = nullptr;
  int32_t written = 0;  // bit per field, from kCodeField
  char text[kDurationField - kCodeField + 1][kDecimalSize];
} seen;

// The old texts stay in place; a cleared bit in written is what marks them stale, so textOf has
// meaning only where wrote is true.
void clearSeen() {
  seen.warning = nullptr;
  seen.written = 0;
}

bool wrote(int32_t control) { return (seen.written >> (control - kCodeField) & 1) != 0; }
const char* textOf(int32_t control) { return seen.text[control - kCodeField]; }

// The rejection whose text the dialog's own functions warned with; -1 for a text that is none.
int32_t rejectionOf(const char* warning) {
  if (warning == nullptr) return 0;
  for (int32_t r = 1; r <= 8; ++r)
    if (std::strcmp(rejectionText(static_cast<Rejection>(r)), warning) == 0) return r;
  return -1;
}

bool sameText(int32_t control, int32_t value) {
  char text[kDecimalSize];
  longToText(value, text, sizeof text);
  // Comparing texts rather than numbers makes a stray sign or leading zero count as a difference
  // too.
  return wrote(control) && std::strcmp(textOf(control), text) == 0;
}

void mismatch(Tally& tally, const char* what) {
  ++tally.mismatches;
  if (tally.first.empty()) tally.first = what;
}

}  // namespace

void hostWarn(const char* text) {
  // Only the pointer is kept, so the text must live until the comparison. Later warnings of the
  // same call are ignored.
  if (seen.warning == nullptr) seen.warning = text;
}

void hostShowField(int32_t control, const char* text) {
  if (control < kCodeField || control > kDurationField) return;
  seen.written |= 1 << (control - kCodeField);
  // Up to the text's end, not strncpy's clearing of the whole field.
  char* to = seen.text[control - kCodeField];
  std::size_t n = 0;
  for (; n < kDecimalSize - 1 && text[n] != '\0'; ++n) to[n] = text[n];
  to[n] = '\0';
}

void compareDecode(int32_t month, int32_t day, int32_t year, int32_t code, Tally& tally) {
  ++tally.checked;
  clearSeen();
  decode = 1;
  decodeMain(month, day, year, code);
  DecodedRecording fast{-1, -1, -1};
  const auto rejection = static_cast<int32_t>(fastDecode(year, month, day, code, &fast));
  const bool same =
      rejection == rejectionOf(seen.warning) &&
      (rejection != 0 ? seen.written == 0
                      : sameText(kChannelField, fast.channel) && sameText(kStartField, fast.start) &&
                            sameText(kDurationField, fast.length));
  if (same) return;
  char what[200];
  std::snprintf(what, sizeof what,
                "decode month %d day %d year %d code %d: fast %d (%d %d %d), parts '%s' (%s %s %s)",
                month, day, year, code, rejection, fast.channel, fast.start, fast.length,
                seen.warning != nullptr ? seen.warning : "", wrote(kChannelField) ? textOf(kChannelField) : "-",
                wrote(kStartField) ? textOf(kStartField) : "-",
                wrote(kDurationField) ? textOf(kDurationField) : "-");
  mismatch(tally, what);
}

void compareEncode(int32_t month, int32_t day, int32_t year, int32_t channel, int32_t start,
                   int32_t length, Tally& tally) {
  ++tally.checked;
  clearSeen();
  decode = 0;
  encodeMain(month, day, year, channel, start, length);
  int32_t code = -1;
  const auto rejection =
      static_cast<int32_t>(fastEncode(year, month, day, channel, start, length, &code));
  const bool same = rejection == rejectionOf(seen.warning) &&
                    (rejection != 0 ? seen.written == 0 : sameText(kCodeField, code));
  if (same) return;
  char what[200];
  std::snprintf(what, sizeof what,
                "encode %d-%d-%d channel %d start %d length %d: fast %d (%d), parts '%s' (%s)", year,
                month, day, channel, start, length, rejection, code,
                seen.warning != nullptr ? seen.warning : "", wrote(kCodeField) ? textOf(kCodeField) : "-");
  mismatch(tally, what);
}

void compareDecodes(int32_t first, int32_t last, Tally& tally) {
  // Each code and month gets a single day, which moves with both: code 1 falls on day 3 in month 1
  // and on day 14 in month 12.
  for (int32_t code = first; code <= last; ++code)
    for (int32_t month = 1; month <= 12; ++month)
      for (int32_t y = 0; y < scheme::kYearClasses; ++y)
        compareDecode(month, 1 + (code + month) % 31, kFirstYear + y, code, tally);
}

void compareEncodes(int32_t month, int32_t day, int32_t year, Tally& tally) {
  // Half-hours are counted from midnight and turned into hhmm: 37 gives 18 * 100 + 30 = 1830.
  for (int32_t halfHour = 0; halfHour < scheme::kStartTimes; ++halfHour)
    for (int32_t length = 30; length <= 300; length += 30)
      for (int32_t channel = 1; channel <= scheme::kChannels; ++channel)
        compareEncode(month, day, year, channel, halfHour / 2 * 100 + halfHour % 2 * 30, length, tally);
}

void compareRejections(Tally& tally) {
  const int32_t months[] = {INT_MIN, -1, 0, 1, 6, 12, 13, INT_MAX};
  const int32_t days[] = {INT_MIN, -1, 0, 1, 15, 31, 32, INT_MAX};
  const int32_t years[] = {INT_MIN, -2096, -101, -1, 0, 95, 2096, 12345, INT_MAX};
  // 65537 has 1 in its low 16 bits, so narrowing it would turn it into a valid channel; 65566 does
  // the same with 30 for starts and lengths.
  const int32_t channels[] = {INT_MIN, -1, 0, 1, 48, 49, 64, 65537, INT_MAX};
  const int32_t starts[] = {INT_MIN, -130, -100, -30, 0, 30, 1900, 1945, 1960,
                            2330, 2345, 2400, 2430, 65566, INT_MAX};
  const int32_t lengths[] = {INT_MIN, -30, 0, 15, 30, 45, 150, 300, 330, 65566, INT_MAX};
  const int32_t codes[] = {INT_MIN, -5, 0, 1, 134, 999, 1000, 5000, 629909, 999999, 1000000, INT_MAX};
  // Many combinations break several rules at once, which shows whether both sides report the same
  // one first. The 8 * 8 * 9 = 576 dates each meet 12 codes and 9 * 15 * 11 = 1485 encoder inputs.
  for (int32_t month : months)
    for (int32_t day : days)
      for (int32_t year : years) {
        for (int32_t code : codes) compareDecode(month, day, year, code, tally);
        for (int32_t channel : channels)
          for (int32_t start : starts)
            for (int32_t length : lengths)
              compareEncode(month, day, year, channel, start, length, tally);
      }
}
