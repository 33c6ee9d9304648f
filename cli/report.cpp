// SPDX-License-Identifier: MIT
#include "cli/report.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "cli/interrupt.h"
#include "cli/io.h"
#include "cli/json.h"
#include "cli/number_text.h"
#include "cli/stream.h"

namespace {

constexpr std::string_view kProgram = "zelto-cli";
bool jsonErrors = false;

// Through writeAll, as stdout is, so that a console shows every name right.
void printError(std::string_view message) {
  std::string line(kProgram);
  line += ": ";
  line += message;
  line += '\n';
  writeAll(STDERR_FILENO, line);
}

// An error as the run's format has it; stdout's failures go to stderr, where
// they can still be read.
void reportError(std::string_view message, bool toStderr = false) {
  if (jsonErrors && !toStderr) {
    std::string line;
    appendJsonError(line, message);
    line += '\n';
    if (writeAll(STDOUT_FILENO, line) == 0) return;
  }
  printError(message);
}

std::string records(std::size_t count) {
  std::string text;
  appendGrouped(text, count);
  text += count == 1 ? " record" : " records";
  return text;
}

}  // namespace

void setJsonErrors(bool json) { jsonErrors = json; }

int ioError(std::string_view what, int error) {
  std::string message = "cannot ";
  message += what;
  message += ": ";
  message += reasonText(error);
  reportError(message);
  return kExitIo;
}

int usageError(std::string_view command, std::string_view message) {
  if (jsonErrors) {
    reportError(message);
    return kExitUsage;
  }
  std::string text(message);
  text += "\nRun '";
  text += kProgram;
  if (!command.empty()) (text += ' ') += command;
  text += " --help' for usage.";
  printError(text);
  return kExitUsage;
}

int writeOut(std::string_view text) {
  const int error = writeAll(STDOUT_FILENO, text);
  if (error == 0) return kExitOk;
  printError("cannot write the output: " + reasonText(error));
  return kExitIo;
}

int reportSingle(std::string_view command, Status status, std::string_view resultLine,
                 std::string_view message, bool json) {
  if (json && status != Status::Done) {
    std::string line;
    appendJsonError(line, message);
    line += '\n';
    // A failed write outranks the request's own status: the exit is then 3, not 1 or 2, because
    // the reader never got the JSON line.
    const int written = writeOut(line);
    if (written != kExitOk) return written;
    return status == Status::Rejected ? kExitFailed : kExitUsage;
  }
  switch (status) {
    case Status::Done:
      return writeOut(resultLine);
    case Status::Rejected:
      printError(message);
      return kExitFailed;
    case Status::Malformed:
      // Leaves the switch for the usage error below, which names the command's help.
      break;
  }
  return usageError(command, message);
}

int runBatchCommand(std::string_view command, Direction direction, Format format,
                    const BatchOptions& options,
                    const std::string& path) {
  const bool fromStdin = path.empty() || path == "-";
  const std::string what = "read " + (fromStdin ? std::string("the input") : path);
  int fd = STDIN_FILENO;
  if (!fromStdin) {
    fd = openInput(path);
    if (fd < 0) return ioError(what, errno);
  }
  FdInput input(fd);
  FdOutput output(STDOUT_FILENO);
  BatchSummary summary;
  {
    const InterruptScope interrupts;
    summary = runBatch(direction, format, input, output, options);
  }
  if (!fromStdin) ::close(fd);
  if (!summary.headerError.empty()) return usageError(command, summary.headerError);
  if (summary.signal != 0) {
    reportError("interrupted after " + records(summary.records), signalClosesOutput(summary.signal));
    return kExitSignalBase + summary.signal;
  }
  if (summary.writeError != 0) {
    std::string message = "cannot write the output: " + reasonText(summary.writeError);
    if (output.regularFile()) {
      message += "; it holds the first " + records(summary.records) + ", each whole";
    } else {
      message += "; " + records(summary.records) + " went out whole before";
    }
    printError(message);
    return kExitIo;
  }
  if (input.error() != 0) return ioError(what, input.error());
  return summary.failed == 0 ? kExitOk : kExitFailed;
}
