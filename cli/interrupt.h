// SPDX-License-Identifier: MIT
// The signals that stop a batch between records rather than in one: TERM,
// INT, HUP and PIPE, each unless it was ignored when the batch began (as
// nohup and a shell's background jobs ask).
#pragma once

class InterruptScope {
 public:
  InterruptScope();
  ~InterruptScope();
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;
};

// 0, or the first of those signals that came while a scope was open.
int batchSignal();

// Whether the signal says the output has gone (a pipe closed), so that a
// message about it goes elsewhere.
bool signalClosesOutput(int signal);

// A descriptor that turns readable when such a signal comes, for a read that
// waits to wait on too; -1 where there is none.
int batchSignalFd();
