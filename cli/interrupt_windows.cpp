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

InterruptScope::InterruptScope() {
  previousInt = std::signal(SIGINT, onSignal);
  previousTerm = std::signal(SIGTERM, onSignal);
}

InterruptScope::~InterruptScope() {
  std::signal(SIGINT, previousInt);
  std::signal(SIGTERM, previousTerm);
}

int batchSignal() { return caught.load(); }

int batchSignalFd() { return -1; }
