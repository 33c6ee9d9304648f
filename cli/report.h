// SPDX-License-Identifier: MIT
// How a run ends: what reaches stdout and stderr, and the exit status.
#pragma once

#include <string>
#include <string_view>

#include "cli/batch.h"
#include "cli/convert.h"

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a rejection, a failed batch row, a verify mismatch
inline constexpr int kExitUsage = 2;   // the command line (or a batch's header) is wrong
inline constexpr int kExitIo = 3;      // reading the input or writing the output failed
// A batch or verify stopped by a signal exits with 128 + its number.
inline constexpr int kExitSignalBase = 128;

// With --json every error is one object on stdout, {"error":"..."}, with the
// same exit status; else it is text on stderr. Set once, before the command
// line is read.
void setJsonErrors(bool json);

// "zelto-cli: <message>" and a pointer to the command's help; returns kExitUsage.
int usageError(std::string_view command, std::string_view message);

// Writes text to stdout; a failure is reported with the system's reason and
// gives kExitIo, so that lost output never ends in success.
int writeOut(std::string_view text);

// "zelto-cli: cannot <what>: <the system's reason>"; returns kExitIo.
int ioError(std::string_view what, int error);

// One request: the result line on stdout, a rejection on stderr, a malformed
// argument as a usage error; with json, either failure as {"error":...} on
// stdout instead, for the program that reads the result.
int reportSingle(std::string_view command, Status status, std::string_view resultLine,
                 std::string_view message, bool json);

// A whole batch from path ("" or "-": stdin) to stdout.
int runBatchCommand(std::string_view command, Direction direction, Format format,
                    const BatchOptions& options,
                    const std::string& path);
