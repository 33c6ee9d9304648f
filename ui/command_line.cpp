// SPDX-License-Identifier: MIT
#include "ui/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kHelp =
    "Usage: zelto [--window | --terminal] [--scale N] [--help | --version]\n"
    "\n"
    "Converts between a television recording (date, channel, start time, length)\n"
    "and its recording code, in one dialog: a desktop window when a display is\n"
    "there, else drawn in this terminal.\n"
    "\n"
    "  --window    open the desktop window (fails without a display)\n"
    "  --terminal  draw the dialog in this terminal\n"
    "  --scale N   draw the window N times larger, 1 to 8 (also --scale=N);\n"
    "              without it, as the screen's density asks\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Any other argument is ignored and the dialog starts. The keys are in zelto(1);\n"
    "zelto-cli converts on the command line and in batches.\n";

// A version or help that cannot be written is a failure, as in zelto-cli.
int print(const char* text) {
  // stdout is buffered, so a full disk may show up only at the flush; && skips the flush after a
  // failed write, keeping errno for perror.
  const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
  if (!written) std::perror("zelto: cannot write the output");
  return written ? 0 : 1;
}

}  // namespace

int answerCommandLine(int argc, char** argv) {
  // Looks at every argument before any screen is chosen, so --help is answered even after a bad
  // --scale; of --help and --version, the first wins.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return print(kHelp);
    if (std::strcmp(argv[i], "--version") == 0) return print("zelto " ZELTO_VERSION "\n");
  }
  return -1;
}

// Later options override earlier ones: --window --terminal gives Terminal. What no option names
// keeps the caller's value, and on false, choice may already be partly changed.
bool chooseScreen(int argc, char** argv, ScreenChoice& choice) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) choice.kind = ScreenChoice::Kind::Window;
    if (std::strcmp(argv[i], "--terminal") == 0) choice.kind = ScreenChoice::Kind::Terminal;
    const char* value = nullptr;
    if (std::strcmp(argv[i], "--scale") == 0) {
      // Takes the next argument whatever it is, so "--scale --window" fails on "--window" as a
      // number. A missing value becomes "", rejected below.
      value = i + 1 < argc ? argv[++i] : "";
    } else if (std::strncmp(argv[i], "--scale=", 8) == 0) {
      value = argv[i] + 8;
    }
    if (value == nullptr) continue;
    char* end = nullptr;
    const long n = std::strtol(value, &end, 10);
    // end == value means no digits were read, *end != 0 that text follows them, as in "4x". An
    // overflowing number comes back as LONG_MAX or LONG_MIN and fails the range test.
    if (end == value || *end != 0 || n < 1 || n > 8) {
      std::fputs("zelto: --scale takes a whole number from 1 to 8\n", stderr);
      return false;
    }
    choice.scale = static_cast<int>(n);
  }
  return true;
}
