#include "cli/report.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <streambuf>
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

// Standard input as it arrives: each refill takes what one read gives, where
// std::cin's would wait for a whole buffer, so a batch fed row by row answers
// each row at once.
class StdinBuffer : public std::streambuf {
 public:
  bool failed() const { return failed_; }

 protected:
  int_type underflow() override {
    for (;;) {
      const ssize_t got = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
      if (got > 0) {
        setg(buffer_, buffer_, buffer_ + got);
        return traits_type::to_int_type(buffer_[0]);
      }
      if (got < 0 && errno == EINTR) continue;
      failed_ = got < 0;
      return traits_type::eof();
    }
  }

 private:
  char buffer_[1 << 16];
  bool failed_ = false;
};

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
  StdinBuffer stdinBuffer;
  std::istream input(&stdinBuffer);
  const BatchSummary summary = runBatch(direction, format, input, std::cout);
  if (stdinBuffer.failed()) {
    printError("cannot read the input");
    return kExitFailed;
  }
  if (summary.writeError) {
    printError("cannot write the output");
    return kExitFailed;
  }
  return summary.failed == 0 ? kExitOk : kExitFailed;
}
