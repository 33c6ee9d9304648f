// SPDX-License-Identifier: MIT
// zelto-cli's work, from its arguments in UTF-8. Each system's entry point
// (entry_posix.cpp, entry_windows.cpp) brings them to that form first.
#pragma once

int cliMain(int argc, char** argv);
