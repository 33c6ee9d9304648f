// SPDX-License-Identifier: MIT
// The arguments are bytes, passed on as they are (UTF-8 where the locale is).
#include "cli/entry.h"

int main(int argc, char** argv) { return cliMain(argc, argv); }
