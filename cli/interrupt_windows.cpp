// SPDX-License-Identifier: MIT
// Windows has INT and TERM of these (Ctrl+C, and what the C runtime raises);
// a console read does not end for them, so no descriptor wakes it.
#include <atomic>
#include <csignal>

#include "cli/interrupt.h"

namespace {

std::atomic<int> caught{0};
void (*previousInt)(int) = SIG_DFL;
void (*previousTerm)(int) = SIG_DFL;

void onSignal(int signal) {
  int none = 0;
  caught.compare_exchange_strong(none, signal);
  std::signal(signal, onSignal);
}

}  // namespace

// A signal ignored when the batch began stays ignored.
InterruptScope::InterruptScope() {
  previousInt = std::signal(SIGINT, onSignal);
  if (previousInt == SIG_IGN) std::signal(SIGINT, SIG_IGN);
  previousTerm = std::signal(SIGTERM, onSignal);
  if (previousTerm == SIG_IGN) std::signal(SIGTERM, SIG_IGN);
}

InterruptScope::~InterruptScope() {
  std::signal(SIGINT, previousInt);
  std::signal(SIGTERM, previousTerm);
}

int batchSignal() { return caught.load(); }

int batchSignalFd() { return -1; }

bool signalClosesOutput(int) { return false; }
