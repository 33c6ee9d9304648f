// SPDX-License-Identifier: MIT
#include "cli/batch_flags.h"

#include <CLI/CLI.hpp>

#include "cli/arguments.h"
#include "cli/csv.h"

namespace {

// The bounds and option name used for registering, parsing and reporting. The help text in
// addBatchFlags spells out 1 to 1024 by hand, so a new bound has to be changed there too.
constexpr Limit kJobs{"--jobs", "a number of threads", 1, 1024};

}  // namespace
#include "cli/report.h"

void addBatchFlags(CLI::App& command, BatchFlags& flags, std::string_view writes,
                   std::string_view positional) {
  // The value is optional, so a bare --batch leaves flags.file empty and only the option's count
  // tells that it was given.
  command.add_option("--batch", flags.file,
                     "Read CSV rows from FILE (or a FILE argument, or stdin, also as -); " +
                         std::string(writes))
      ->expected(0, 1)
      ->type_name("FILE");
  command.add_flag("--header", flags.header,
                   "With --batch: the first row is a header, even one that lacks a needed column");
  command.add_flag("--no-header", flags.noHeader,
                   "With --batch: the first row is data, its columns " + std::string(positional));
  command.add_option("--delimiter", flags.delimiter,
                     "With --batch: the character between fields, in and out (default ,)")
      ->type_name("CHAR");
  command.add_flag("--tsv", flags.tsv, "With --batch: fields are separated by tabs");
  // Bound to a string so that empty can mean not given; batchOptions turns it into a number.
  command.add_option(kJobs.option, flags.jobs,
                     "With --batch: threads that convert, 1 to 1024 (default: one per core)")
      ->type_name("N");
}

namespace {

// Fills options from flags; returns "" or what is wrong, for a usage error.
std::string batchOptions(const BatchFlags& flags, BatchOptions& options) {
  if (flags.header && flags.noHeader) return "--header and --no-header exclude each other";
  // The two flags cannot both be set here, so the order of the tests does not matter.
  options.header = flags.header ? Header::Present : flags.noHeader ? Header::None : Header::Auto;
  // Without --jobs, options.jobs keeps its default of 0, one thread per core.
  if (!flags.jobs.empty()) {
    int32_t jobs = 0;
    if (std::string problem = readLimit(kJobs, flags.jobs, jobs); !problem.empty()) return problem;
    options.jobs = static_cast<std::size_t>(jobs);
  }
  if (flags.tsv && !flags.delimiter.empty()) return "--tsv and --delimiter exclude each other";
  if (flags.tsv) {
    options.delimiter = kCsvTab;
  } else if (!flags.delimiter.empty()) {
    const std::string& d = flags.delimiter;
    // Two characters, a backslash and a t, as they arrive when the shell leaves them alone. A real
    // tab is a single character and passes through the last branch below.
    const std::string tab = "\\t";
    if (d == tab) {
      options.delimiter = kCsvTab;
    } else if (d.size() != 1) {
      return "--delimiter takes one character (or \\t), not '" + d + "'";
    } else if (d[0] == '"' || d[0] == '\n' || d[0] == '\r' || static_cast<unsigned char>(d[0]) >= 0x80) {
      // A quote or line break already has a meaning in CSV. Bytes from 0x80 up are not ASCII; the
      // cast is needed because a signed char would never compare as that large.
      return "--delimiter cannot be '" + d + "'";
    } else {
      options.delimiter = d[0];
    }
  }
  return {};
}

}  // namespace

// Names one option even when several were given, the first in this order: --tsv with --jobs 4
// gives "--tsv".
std::string batchOnlyFlag(const BatchFlags& flags) {
  if (flags.header) return "--header";
  if (flags.noHeader) return "--no-header";
  if (flags.tsv) return "--tsv";
  if (!flags.delimiter.empty()) return "--delimiter";
  if (!flags.jobs.empty()) return kJobs.option;
  return {};
}

// Asks for the count, since flags.file is also empty after a bare --batch.
bool batchGiven(const CLI::App& command) { return command.count("--batch") != 0; }

int runBatchFlags(const CLI::App& command, Direction direction, bool json, const BatchFlags& flags,
                  std::span<const char* const> names, const std::string& first) {
  const std::string name = command.get_name();
  // Reads names[0], so names must not be empty. A FILE argument is fine after a bare --batch, but
  // --batch=a.csv b.csv names two files and is refused.
  bool extra = !flags.file.empty() && command.count(names[0]) != 0;
  for (const char* other : names.subspan(1)) extra = extra || command.count(other) != 0;
  if (extra) return usageError(name, "--batch takes at most one FILE; its rows hold the values");
  BatchOptions options;
  if (const std::string problem = batchOptions(flags, options); !problem.empty())
    return usageError(name, problem);
  // All usage errors have returned by now, so no row is converted under flags that contradict each
  // other.
  return runBatchCommand(name, direction, json ? Format::Json : Format::Csv, options,
                         flags.file.empty() ? first : flags.file);
}
