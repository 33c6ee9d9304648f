// zelto-cli's host: what the dialog would show is kept for the request in hand.
#include "cli/capture.h"

#include <algorithm>
#include <cstring>

#include "engine/decimal.h"
#include "engine/host.h"

namespace {

constexpr int32_t kFirstField = kCodeField;
constexpr int32_t kLastField = kDurationField;
constexpr int32_t kFieldCount = kLastField - kFirstField + 1;
constexpr std::size_t kWarningSize = 128;

char warningText[kWarningSize];
bool warned = false;
char fieldText[kFieldCount][kDecimalSize];
bool written[kFieldCount];

// Copies at most size - 1 characters and always terminates.
void copyText(char* out, std::size_t size, const char* text) {
  const std::size_t n = std::min(std::strlen(text), size - 1);
  std::memcpy(out, text, n);
  out[n] = '\0';
}

}  // namespace

void hostWarn(const char* text) {
  if (warned) return;  // the first warning is the reason; any later one follows from it
  warned = true;
  copyText(warningText, sizeof warningText, text);
}

void hostShowField(int32_t control, const char* text) {
  if (control < kFirstField || control > kLastField) return;
  const int32_t slot = control - kFirstField;
  written[slot] = true;
  copyText(fieldText[slot], kDecimalSize, text);
}

namespace capture {

void clear() {
  warned = false;
  std::memset(written, 0, sizeof written);
}

const char* warning() { return warned ? warningText : nullptr; }

const char* field(int32_t control) {
  if (control < kFirstField || control > kLastField) return nullptr;
  const int32_t slot = control - kFirstField;
  return written[slot] ? fieldText[slot] : nullptr;
}

}  // namespace capture
