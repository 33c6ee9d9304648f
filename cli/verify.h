// SPDX-License-Identifier: MIT
// zelto-cli verify: every recording the scheme accepts, encoded and decoded back.
#pragma once

namespace CLI {
class App;
}

void addVerifyCommand(CLI::App& app, int& status);
