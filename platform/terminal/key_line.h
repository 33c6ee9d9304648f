// SPDX-License-Identifier: MIT
// The key line of a cell screen: key hints laid out in one row of cells, the way
// terminal programs show their function keys.
#pragma once

#include <vector>

#include "platform/windowing/platform.h"

namespace platform {

// The items shown in `width` cells, in order: every hint, each mnemonic with its
// action, where they need Alt the letters alone "on a button", then Alt+F4.
// When that is too wide the mnemonics share one item ("Alt+E/D/X", or "E/D/X"
// where the letters alone press them), then the shared Alt item goes, then
// items from the end. Empty when not even one fits.
std::vector<KeyHint> fitKeyLine(const KeyHints& hints, int width);

// Cells the items take: "keys action" each, two blanks between.
int keyLineWidth(const std::vector<KeyHint>& items);

}  // namespace platform
