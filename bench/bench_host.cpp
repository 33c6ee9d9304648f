// SPDX-License-Identifier: MIT
// A host for benchmarks: keeps the last field text, as a program's capture would.
#include <cstring>

#include "engine/host.h"

namespace {
char lastField[16];
}

void hostWarn(const char*) {}

void hostShowField(int32_t, const char* text) {
  std::strncpy(lastField, text, sizeof lastField - 1);
}
