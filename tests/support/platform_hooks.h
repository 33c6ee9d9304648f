// SPDX-License-Identifier: MIT
// What tests ask of the window system and no program may: a library that will
// not load, and counts of what is alive.
#pragma once

#include <string>

#include "platform/windowing/windows.h"

namespace platform {

// Makes LoadLibrary(name) fail (return 2, file not found) until undone or reset().
void setLibraryLoadFails(const std::string& name, bool fails = true);
// How often `name` is loaded now (0: not loaded).
int libraryLoadCount(const std::string& name);
// Procedure instances made and not yet freed.
int liveProcInstances();
// Windows that exist (top-level and child).
int windowCount();

}  // namespace platform
