// SPDX-License-Identifier: MIT
// A host for benchmarks: keeps the last field text, as a program's capture would.
#include <cstddef>

#include "engine/host.h"

namespace {
char lastField[16];
}

void hostWarn(const char*) {}

// Up to the text's end: strncpy would clear the rest of the field too, which
// cost more than the copy itself.
void hostShowField(int32_t, const char* text) {
  std::size_t n = 0;
  for (; n < sizeof lastField - 1 && text[n] != '\0'; ++n) lastField[n] = text[n];
  lastField[n] = '\0';
}
