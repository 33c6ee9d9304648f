// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "cli/interrupt.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE};
std::atomic<int> caught{0};
int wake[2] = {-1, -1};
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];
bool installed[sizeof kSignals / sizeof kSignals[0]];

// Async-signal-safe: an atomic store and a write.
void onSignal(int signal) {
  int none = 0;
  caught.compare_exchange_strong(none, signal);
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wake[1], &byte, 1);
  errno = saved;
}

}  // namespace

InterruptScope::InterruptScope() {
  if (::pipe(wake) == 0) {
    for (int fd : wake) {
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
  }
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    struct sigaction now {};
    if (::sigaction(kSignals[i], nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a read that waits ends at once
    installed[i] = ::sigaction(kSignals[i], &action, &previous[i]) == 0;
  }
}

InterruptScope::~InterruptScope() {
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
    if (installed[i]) ::sigaction(kSignals[i], &previous[i], nullptr);
  for (int& fd : wake) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

int batchSignal() { return caught.load(std::memory_order_relaxed); }

int batchSignalFd() { return wake[0]; }

bool signalClosesOutput(int signal) { return signal == SIGPIPE; }
