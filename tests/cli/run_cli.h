// SPDX-License-Identifier: MIT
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

// A file in the temporary folder holding text; the caller removes it.
std::string writeTemp(std::string_view text);

// Waits for pid to end, for at most `seconds` (then kills it): its wait
// status, or -1 when it had to be killed.
int waitBounded(int pid, int seconds = 120);

struct ShellRun {
  int status = -1;
  std::string out;
};

// Runs command with /bin/sh, its stdout captured; given up after two minutes.
ShellRun runShell(const std::string& command);
