// SPDX-License-Identifier: MIT
// What went wrong on the command line, in this program's words: CLI11's own
// messages ("Could not convert: ...", "1 required CHAR missing") never reach
// the user.
#pragma once

#include <string>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

// command: the command being parsed (its unparsed arguments are looked at
// first), or the app itself when no command was chosen.
std::string describeParseError(const CLI::ParseError& error, const CLI::App& command);
