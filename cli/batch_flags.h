// The options encode and decode share for a batch: the file, the header and
// the delimiter, registered once and checked once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/batch.h"

namespace CLI {
class App;
}

struct BatchFlags {
  bool batch = false;
  bool header = false;
  bool noHeader = false;
  bool tsv = false;
  std::string delimiter;
  std::size_t jobs = 0;
};

// positional: the columns of a row without a header, for the help text.
void addBatchFlags(CLI::App& command, BatchFlags& flags, std::string_view positional);

// Fills options from flags; returns "" or what is wrong, for a usage error.
std::string batchOptions(const BatchFlags& flags, BatchOptions& options);

// "" when no batch option was given without --batch, else the one that was.
std::string batchOnlyFlag(const BatchFlags& flags);
