// SPDX-License-Identifier: MIT
// The fast path against encodeMain and decodeMain on every input they accept:
// every code on every month and year class, every recording on every date, and
// the rejection order. The dialog's own functions keep globals, so the work is spread
// over processes, one per core (or --jobs N).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fast.h"
#include "engine/sizes.h"
#include "sameness.h"

namespace {

constexpr int32_t kCodesPerItem = 2000;
constexpr int32_t kDecodeItems = (scheme::kLargestCode + kCodesPerItem - 1) / kCodesPerItem;
constexpr int32_t kDates = 12 * 31 * scheme::kYearClasses;
constexpr int32_t kItems = kDecodeItems + kDates + 1;  // the last: the rejection order

void runItem(int32_t item, Tally& t) {
  if (item < kDecodeItems) {
    const int32_t first = item * kCodesPerItem + 1;
    compareDecodes(first, std::min(first + kCodesPerItem - 1, scheme::kLargestCode), t);
  } else if (item < kDecodeItems + kDates) {
    const int32_t d = item - kDecodeItems;
    compareEncodes(1 + d / (31 * scheme::kYearClasses), 1 + d / scheme::kYearClasses % 31,
                   kFirstYear + d % scheme::kYearClasses, t);
  } else {
    compareRejections(t);
  }
}

struct Report {
  uint64_t checked, mismatches;
  char first[200];
};

bool readAll(int fd, void* to, std::size_t size) {
  auto* p = static_cast<char*>(to);
  while (size > 0) {
    const ssize_t n = read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long jobs = sysconf(_SC_NPROCESSORS_ONLN);
  if (argc == 3 && std::strcmp(argv[1], "--jobs") == 0) {
    jobs = std::strtol(argv[2], nullptr, 10);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: engine_sameness [--jobs N]\n");
    return 2;
  }
  if (jobs < 1) jobs = 1;
  const auto began = std::chrono::steady_clock::now();
  // Made whole before the fork, as verify makes them: every entry it fills is
  // held to the dialog's own functions below. sameness_tests fill them lazily.
  fastTablesWhole();
  std::vector<int> pipes;
  std::vector<pid_t> children;
  for (long w = 0; w < jobs; ++w) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      close(fds[0]);
      Tally t;
      // Interleaved, so that every worker gets long and short items alike.
      for (int32_t item = static_cast<int32_t>(w); item < kItems; item += static_cast<int32_t>(jobs))
        runItem(item, t);
      Report r{t.checked, t.mismatches, {}};
      std::snprintf(r.first, sizeof r.first, "%s", t.first.c_str());
      _exit(write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    close(fds[1]);
    pipes.push_back(fds[0]);
    children.push_back(pid);
  }
  uint64_t checked = 0;
  uint64_t mismatches = 0;
  bool failed = false;
  for (std::size_t w = 0; w < pipes.size(); ++w) {
    Report r{};
    if (!readAll(pipes[w], &r, sizeof r)) {
      failed = true;
    } else {
      checked += r.checked;
      mismatches += r.mismatches;
      if (r.mismatches != 0) std::printf("mismatch: %s\n", r.first);
    }
    int status = 0;
    if (waitpid(children[w], &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      failed = true;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("sameness: %llu inputs, %llu mismatches (%ld processes, %.1f s)\n",
              static_cast<unsigned long long>(checked), static_cast<unsigned long long>(mismatches),
              jobs, seconds);
  return failed || mismatches != 0 ? 1 : 0;
}
