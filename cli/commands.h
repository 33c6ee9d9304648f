// SPDX-License-Identifier: MIT
// The subcommands. Each registers itself on the app; when it runs, its callback
// stores the process's exit status in status.
#pragma once

namespace CLI {
class App;
}

void addEncodeCommand(CLI::App& app, int& status);
void addDecodeCommand(CLI::App& app, int& status);
