// SPDX-License-Identifier: MIT
// The library's own copy of the engine needs a host, but its tables ask the
// engine only for what it answers without a warning or a field.
#include "engine/host.h"

void hostWarn(const char*) {}
void hostShowField(int32_t, const char*) {}
