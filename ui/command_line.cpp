#include "ui/command_line.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kHelp =
    "Usage: zelto [--help | --version]\n"
    "\n"
    "Converts between a television recording (date, channel, start time, length)\n"
    "and its recording code, in one dialog drawn in this terminal.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Any other argument is ignored and the dialog starts. The keys are in zelto(1);\n"
    "zelto-cli converts on the command line and in batches.\n";

// A version or help that cannot be written is a failure, as in zelto-cli.
int print(const char* text) {
  const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
  if (!written) std::perror("zelto: cannot write the output");
  return written ? 0 : 1;
}

}  // namespace

int answerCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return print(kHelp);
    if (std::strcmp(argv[i], "--version") == 0) return print("zelto " ZELTO_VERSION "\n");
  }
  return -1;
}
