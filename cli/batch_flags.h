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
  std::string file;  // --batch=FILE; a FILE argument is the command's first positional
  bool header = false;
  bool noHeader = false;
  bool tsv = false;
  std::string delimiter;
  std::size_t jobs = 0;
};

// What --batch writes back, and the columns of a row without a header, for
// the help text.
void addBatchFlags(CLI::App& command, BatchFlags& flags, std::string_view writes,
                   std::string_view positional);

bool batchGiven(const CLI::App& command);

// The batch's input: --batch=FILE or the first positional, "" for stdin.
// Returns "" or what is wrong, for a usage error.
std::string batchFile(const CLI::App& command, const BatchFlags& flags, const char* firstName,
                      const std::string& first, const char* const* names, std::size_t count,
                      std::string& file);

// Fills options from flags; returns "" or what is wrong, for a usage error.
std::string batchOptions(const BatchFlags& flags, BatchOptions& options);

// "" when no batch option was given without --batch, else the one that was.
std::string batchOnlyFlag(const BatchFlags& flags);
