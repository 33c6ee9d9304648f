// SPDX-License-Identifier: MIT
#include "cli/report.h"

#include <unistd.h>

#include <cerrno>
#include <istream>
#include <ostream>
#include <string>

#include "cli/io.h"
#include "cli/json.h"

namespace {

constexpr std::string_view kProgram = "zelto-cli";

// Through writeAll, as stdout is, so that a console shows every name right.
void writeErr(const std::string& text) { writeAll(STDERR_FILENO, text); }

void printError(std::string_view message) {
  writeErr(std::string(kProgram) + ": " + std::string(message) + "\n");
}

}  // namespace

int ioError(std::string_view what, int error) {
  writeErr(std::string(kProgram) + ": cannot " + std::string(what) + ": " + reasonText(error) + "\n");
  return kExitIo;
}

int usageError(std::string_view command, std::string_view message) {
  printError(message);
  writeErr("Run '" + std::string(kProgram) + (command.empty() ? "" : " ") + std::string(command) +
           " --help' for usage.\n");
  return kExitUsage;
}

int writeOut(std::string_view text) {
  const int error = writeAll(STDOUT_FILENO, text);
  return error == 0 ? kExitOk : ioError("write the output", error);
}

int reportSingle(std::string_view command, Status status, std::string_view resultLine,
                 std::string_view message, bool json) {
  if (json && status != Status::Done) {
    std::string line;
    appendJsonError(line, message);
    line += '\n';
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
  InputBuffer inputBuffer(fd);
  std::istream input(&inputBuffer);
  OutputBuffer outputBuffer(STDOUT_FILENO);
  std::ostream output(&outputBuffer);
  const BatchSummary summary = runBatch(direction, format, input, output, options);
  if (!fromStdin) ::close(fd);
  if (!summary.headerError.empty()) return usageError(command, summary.headerError);
  if (inputBuffer.error() != 0) return ioError(what, inputBuffer.error());
  if (summary.writeError) return ioError("write the output", outputBuffer.error());
  return summary.failed == 0 ? kExitOk : kExitFailed;
}
