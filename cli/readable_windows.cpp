// SPDX-License-Identifier: MIT
// Windows' descriptors do not say what they hold: a batch there writes what it
// has answered before every read, as it must before one that waits.
#include "cli/io.h"

std::streamsize readableBytes(int) { return 0; }
