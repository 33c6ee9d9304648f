#include "cli/report.h"

#include <iostream>
#include <string>

namespace {

constexpr std::string_view kProgram = "zelto-cli";

void printError(std::string_view message) {
  std::cerr << kProgram << ": " << message << '\n';
}

// A result that cannot be written is a failure, not a success with nothing shown.
int writeOut(std::string_view text) {
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cout.flush();
  if (std::cout.fail()) {
    printError("cannot write the output");
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

int usageError(std::string_view command, std::string_view message) {
  printError(message);
  std::cerr << "Run '" << kProgram;
  if (!command.empty()) std::cerr << ' ' << command;
  std::cerr << " --help' for usage.\n";
  return kExitUsage;
}

int reportSingle(std::string_view command, Status status, std::string_view resultLine,
                 std::string_view message) {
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

int runBatchCommand(Direction direction, Format format) {
  const BatchSummary summary = runBatch(direction, format, std::cin, std::cout);
  if (summary.readError) {
    printError("cannot read the input");
    return kExitFailed;
  }
  if (summary.writeError) {
    printError("cannot write the output");
    return kExitFailed;
  }
  return summary.failed == 0 ? kExitOk : kExitFailed;
}
