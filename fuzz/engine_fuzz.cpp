// SPDX-License-Identifier: MIT
// Every engine function with arbitrary 32-bit arguments must end, keep its
// results in their ranges and touch nothing out of bounds; the fast path must
// answer as the encoder and the decoder do.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/dialog_functions.h"
#include "engine/fast.h"
#include "engine/host.h"
#include "engine/messages.h"
#include "fuzz_input.h"

namespace {

// Both this count and firstWarning are cleared at the start of each run, so what they hold at the
// end belongs to the one engine call under test.
int32_t fieldWrites = 0;
const char* firstWarning = nullptr;
// Indexed by control number minus kCodeField. Old values survive from run to run, so the write
// count must be checked before a slot is read.
int32_t fieldValues[kDurationField - kCodeField + 1];

void require(bool ok) {
  if (!ok) std::abort();
}

// The fast path's answer is the warning the dialog's own functions showed, or the fields they wrote.
void requireSame(Rejection fast, std::initializer_list<int32_t> values, int32_t firstField) {
  if (fast != Rejection::None) {
    require(firstWarning != nullptr && std::strcmp(firstWarning, rejectionText(fast)) == 0);
    require(fieldWrites == 0);
    return;
  }
  require(firstWarning == nullptr && fieldWrites == static_cast<int32_t>(values.size()));
  // The values must be listed in control order, since each one is compared with the next control
  // number up from firstField.
  int32_t field = firstField;
  for (int32_t v : values) require(fieldValues[field++ - kCodeField] == v);
}

// Counts the powers of ten not above v: 1000 passes 1, 10, 100 and 1000, giving 4. Zero and
// negative values give 0. The power is 64-bit because a ten-digit v drives it to 10^10.
int32_t digitsOf(int32_t v) {
  int32_t n = 0;
  for (int64_t p = 1; v >= p; p *= 10) ++n;
  return n;
}

bool known(const char* text) {
  for (const char* m : msg::kAll)
    if (std::strcmp(m, text) == 0) return true;
  return false;
}

}  // namespace

void hostWarn(const char* text) {
  require(known(text));
  // A later warning is still checked against the known texts but does not replace the first.
  if (firstWarning == nullptr) firstWarning = text;
}

void hostShowField(int32_t control, const char* text) {
  require(control == kCodeField || control == kChannelField || control == kStartField ||
          control == kDurationField);
  const int32_t v = std::atoi(text);
  switch (control) {
    case kCodeField: require(v >= 1 && v <= 999999); break;
    // The limit is 64 rather than kChannels, because a six-bit channel value has 64 states.
    case kChannelField: require(v >= 1 && v <= 64); break;
    case kStartField: require(v >= 0 && v <= 2330 && (v % 100 == 0 || v % 100 == 30)); break;
    default: require(v >= 30 && v <= 300 && v % 30 == 0); break;
  }
  fieldValues[control - kCodeField] = v;
  ++fieldWrites;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const uint8_t which = in.byte();
  decode = static_cast<int16_t>(in.byte() & 1);
  const int32_t a = in.int32(), b = in.int32(), c = in.int32(), d = in.int32();
  const int32_t e = in.int32(), f = in.int32();
  int32_t o1 = -1, o2 = -1;
  fieldWrites = 0;
  firstWarning = nullptr;

  switch (which % 10) {
    case 0: {
      const int32_t r = mixup(a, b);
      require(r >= -999999999 && r <= 999999999);
      if (a >= 0 && b >= 0) require(r >= 0);
      break;
    }
    case 1: {
      const int32_t r = f1(a);
      if (a >= 1 && a <= 999999999) require(digitsOf(r) == digitsOf(a));
      else require(r == a);
      if (a >= 1 && a <= 99999999) {  // up to eight digits the two directions undo each other
        decode = static_cast<int16_t>(!decode);
        require(f1(r) == a);
      }
      break;
    }
    case 2: {
      const int32_t r = map_top(a, b, c, d);
      const int32_t limit = d == 1 ? 9 : d == 2 ? 99 : d == 3 ? 999 : 0;
      require(r >= 0 && r <= limit);
      break;
    }
    case 3:
      offset(a, b, c, &o1, &o2);
      require(o1 >= 0 && o1 <= 31);
      if (c >= 1 && c <= 999) require(digitsOf(o2) == digitsOf(c));
      else require(o2 == c);
      break;
    case 4:
      bit_shuffle(a, b, &o1, &o2);
      require(o1 >= 0 && o1 <= 511 && o2 >= 0 && o2 <= 63);
      break;
    case 5:
      interleave(a, b, &o1, &o2);
      require(o1 >= 0 && o1 <= 1023 && o2 >= 0 && o2 <= 31);
      break;
    case 6:
      decodeLookup(a, &o1, &o2);
      require((o1 == 0 && o2 == 0) || (o1 >= 0 && o1 <= 2330 && o2 >= 30 && o2 <= 300));
      break;
    case 7: {
      const int32_t r = encodeLookup(a, b);
      require(r >= 0 && r <= 479);
      break;
    }
    case 8: {
      decode = 1;
      decodeMain(a, b, c, d);
      require(fieldWrites == 0 || fieldWrites == 3);
      DecodedRecording r{};
      const Rejection fast = fastDecode(c, a, b, d, &r);
      requireSame(fast, {r.channel, r.start, r.length}, kChannelField);
      break;
    }
    default: {
      decode = 0;
      encodeMain(a, b, c, d, e, f);
      require(fieldWrites <= 1);
      int32_t code = 0;
      const Rejection fast = fastEncode(c, a, b, d, e, f, &code);
      requireSame(fast, {code}, kCodeField);
      break;
    }
  }
  return 0;
}
