// SPDX-License-Identifier: MIT
// The workers take dates from a counter in shared memory, count what they have
// checked there too, and send their mismatch lines through their own pipe.
//
// Workers never outlive the parent, however it ends: on Linux the kernel kills
// them when it dies (PR_SET_PDEATHSIG), and elsewhere too each one stops at
// its next date once the lifeline pipe, whose writing end only the parent
// holds, reads as closed. The parent catches INT and TERM to kill them itself.
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "cli/verify_progress.h"
#include "cli/verify_workers.h"
#include "engine/fast.h"

namespace {

// Lives in memory mapped before the fork, so every process sees the same one.
struct Shared {
  std::atomic<uint32_t> nextDate;
  std::atomic<uint64_t> checked;
  std::atomic<uint64_t> mismatches;
};
static_assert(std::atomic<uint64_t>::is_always_lock_free, "shared across processes");

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) { stopSignal = signal; }

void sendLines(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      _exit(3);  // the parent is gone: nobody to tell
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Readable or hung up: the parent, the only writer, has closed its end.
bool parentGone(int lifeline) {
  pollfd p{lifeline, POLLIN, 0};
  return poll(&p, 1, 0) != 0;
}

[[noreturn]] void work(const std::vector<SweepDate>& dates, Shared& shared, int fd, int lifeline,
                       pid_t parent) {
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  if (getppid() != parent) _exit(4);  // it died before the line above
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  RoundTrips trips;
  std::string lines;
  for (;;) {
    if (parentGone(lifeline)) _exit(4);
    const uint32_t next = shared.nextDate.fetch_add(1, std::memory_order_relaxed);
    if (next >= dates.size()) break;
    lines.clear();
    const uint64_t mismatches = trips.check(dates[next], lines);
    if (!lines.empty()) sendLines(fd, lines);
    shared.mismatches.fetch_add(mismatches, std::memory_order_relaxed);
    shared.checked.fetch_add(kRoundTripsPerDate, std::memory_order_relaxed);
  }
  _exit(0);
}

// Prints the complete lines gathered so far; keeps an unfinished one.
void flushLines(std::string& pending) {
  const std::size_t end = pending.rfind('\n');
  if (end == std::string::npos) return;
  std::fwrite(pending.data(), 1, end + 1, stdout);
  pending.erase(0, end + 1);
}

struct Worker {
  pid_t pid;
  int fd;
  std::string pending;
};

// INT and TERM interrupt poll (no SA_RESTART) and leave their number behind.
class StopSignals {
 public:
  StopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
  }
  ~StopSignals() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }

 private:
  struct sigaction oldInt_ {}, oldTerm_ {};
};

}  // namespace

const WorkerWords kWorkers{"process", "processes", "Ctrl+C (or TERM)",
                           "130 interrupted (143 by TERM)"};

SweepOutcome runWorkers(const std::vector<SweepDate>& dates, std::size_t jobs, bool progress) {
  SweepOutcome outcome;
  const uint64_t total = dates.size() * kRoundTripsPerDate;
  void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  int lifeline[2];
  if (mem == MAP_FAILED || pipe(lifeline) != 0) {
    std::fprintf(stderr, "zelto-cli: verify: %s\n", std::strerror(errno));
    if (mem != MAP_FAILED) munmap(mem, sizeof(Shared));
    outcome.failed = true;
    return outcome;
  }
  Shared& shared = *new (mem) Shared{};
  const auto began = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  };

  fastTablesWhole();  // before the fork: every worker reads these pages, none fills its own
  const StopSignals stopSignals;
  const pid_t parent = getpid();
  std::vector<Worker> workers;
  std::fflush(nullptr);  // nothing buffered may be written twice
  // Fewer workers than asked for only take longer: they share out every date.
  for (std::size_t w = 0; w < jobs && stopSignal == 0; ++w) {
    int fds[2];
    if (pipe(fds) != 0) break;
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      break;
    }
    if (pid == 0) {
      close(fds[0]);
      close(lifeline[1]);
      for (const Worker& other : workers) close(other.fd);
      work(dates, shared, fds[1], lifeline[0], parent);
    }
    close(fds[1]);
    workers.push_back({pid, fds[0], {}});
  }
  close(lifeline[0]);

  std::size_t open = workers.size();
  std::vector<pollfd> polls;
  char chunk[4096];
  while (open > 0 && stopSignal == 0) {
    polls.clear();
    for (const Worker& w : workers)
      if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), 100) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (Worker& w : workers) {
      if (w.fd < 0) continue;
      const auto it = std::find_if(polls.begin(), polls.end(),
                                   [&](const pollfd& p) { return p.fd == w.fd; });
      if (it == polls.end() || it->revents == 0) continue;
      const ssize_t n = read(w.fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(w.fd);
        w.fd = -1;
        --open;
        continue;
      }
      if (progress) clearProgress();
      w.pending.append(chunk, static_cast<std::size_t>(n));
      flushLines(w.pending);
      std::fflush(stdout);
    }
    if (progress) drawProgress(shared.checked.load(), total, elapsed());
  }
  outcome.signal = stopSignal;
  if (outcome.signal != 0)
    for (const Worker& w : workers) kill(w.pid, SIGKILL);
  for (Worker& w : workers) {
    if (w.fd >= 0) close(w.fd);
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) outcome.failed = true;
  }
  close(lifeline[1]);
  if (progress) clearProgress();

  outcome.checked = shared.checked.load();
  outcome.mismatches = shared.mismatches.load();
  outcome.workers = workers.size();
  if (workers.empty()) outcome.failed = true;
  munmap(mem, sizeof(Shared));
  return outcome;
}
