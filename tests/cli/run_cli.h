// Runs the built zelto-cli as a separate process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CliRun {
  int status = -1;  // the exit status; -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// Runs zelto-cli with args, input as its stdin. stdout goes to stdoutPath when
// one is given (out is then empty), else it is captured.
CliRun runCli(const std::vector<std::string>& args, std::string_view input = {},
              const char* stdoutPath = nullptr);
