// How a run ends: what reaches stdout and stderr, and the exit status.
#pragma once

#include <string_view>

#include "cli/batch.h"
#include "cli/convert.h"

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a rejection, a failed batch row, or output lost
inline constexpr int kExitUsage = 2;   // the command line itself is wrong

// "zelto-cli: <message>" and a pointer to the command's help; returns kExitUsage.
int usageError(std::string_view command, std::string_view message);

// One request: the result line on stdout, a rejection on stderr, a malformed
// argument as a usage error.
int reportSingle(std::string_view command, Status status, std::string_view resultLine,
                 std::string_view message);

// A whole batch over stdin and stdout.
int runBatchCommand(Direction direction, Format format);
