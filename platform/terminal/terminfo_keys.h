// SPDX-License-Identifier: MIT
// What terminfo knows: whether it has a terminal type, and the key sequences an
// entry names, as the terminal screen hands them to its input decoder.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/terminal_input.h"

namespace platform {

// For the terminal ncurses has set up now, or (with a name) for that terminal
// type; empty when the type is unknown. Keypad keys are left out: in
// application mode they type their digits, whatever the entry calls them.
std::vector<KnownKey> terminfoKeys(const std::string& term = "");

// Whether terminfo has an entry for that terminal type (never for ""). newterm()
// keeps memory it cannot give back when it fails, so the screen asks this first.
bool terminfoHas(const std::string& term);

}  // namespace platform
