// SPDX-License-Identifier: MIT
// The options encode and decode share for a batch: the file, the header and
// the delimiter, registered once and checked once.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cli/batch.h"

namespace CLI {
class App;
}

struct BatchFlags {
  std::string file;  // --batch=FILE; a FILE argument is the command's first positional
  bool header = false;
  bool noHeader = false;
  bool tsv = false;
  std::string delimiter;
  std::string jobs;  // as typed; "": one per core
};

// What --batch writes back, and the columns of a row without a header, for
// the help text.
void addBatchFlags(CLI::App& command, BatchFlags& flags, std::string_view writes,
                   std::string_view positional);

bool batchGiven(const CLI::App& command);

// Runs the batch that command's flags ask for: from --batch=FILE or the first
// positional (names[0], its value first), stdin without either; no other
// positional may be given. Returns the exit status.
int runBatchFlags(const CLI::App& command, Direction direction, bool json, const BatchFlags& flags,
                  std::span<const char* const> names, const std::string& first);

// "" when no batch option was given without --batch, else the one that was.
std::string batchOnlyFlag(const BatchFlags& flags);
