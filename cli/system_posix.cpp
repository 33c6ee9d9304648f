// SPDX-License-Identifier: MIT
// Names and text are bytes here, passed on as they are.
#include <fcntl.h>

#include "cli/io.h"

int openInput(const std::string& path) { return ::open(path.c_str(), O_RDONLY); }

bool writeConsole(int, std::string_view, int&) { return false; }
