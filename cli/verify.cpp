// zelto-cli verify: the whole scheme, round trip by round trip, on every core.
//
// The engine is single-threaded (its direction flag and tables are globals), so
// the sweep runs in worker processes. They take dates from a counter in shared
// memory, count what they have checked there too, and send each mismatch as a
// line through their own pipe; the parent prints those lines, draws the progress
// bar and ends with one summary line.
#include "cli/verify.h"

#include <CLI/CLI.hpp>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "cli/capture.h"
#include "cli/report.h"
#include "engine/decimal.h"
#include "engine/host.h"
#include "engine/sizes.h"
#include "engine/zelto.h"

namespace {

constexpr const char* kExamples = R"(Examples:
  $ zelto-cli verify
  verify: 137134080 round trips, 0 mismatches (5952 dates, 15 processes, 9.9 s)
  $ zelto-cli verify --month 6 --day 15 --jobs 2

Every channel, start time and length on every date (every month, every day
1 to 31, and the years 1984 to 1999, which stand for all years: a code
depends on the year only through its remainder mod 16) is encoded as the
dialog encodes it, and the code, decoded with the same month and year on
another day, must give the same channel, start time and length. Each
mismatch is printed as one line; a summary line ends the run.
Exit status: 0 every round trip matched, 1 a mismatch (or a worker failed),
2 usage error.)";

// 84..99 run through every remainder mod 16 and include the dialog's years.
constexpr int32_t kFirstYear = 84;
using scheme::kChannels;
using scheme::kYearClasses;
constexpr int32_t kTableSize = scheme::kTableEntries;
constexpr uint64_t kPerDate = uint64_t{kChannels} * kTableSize;

struct VerifyArgs {
  std::vector<int32_t> months;
  std::vector<int32_t> days;
  unsigned jobs = 0;  // 0: one per core
};

struct Date {
  int32_t month, day, year;
};

// Lives in memory mapped before the fork, so every process sees the same one.
struct Shared {
  std::atomic<uint32_t> nextDate;
  std::atomic<uint64_t> checked;
  std::atomic<uint64_t> mismatches;
};
static_assert(std::atomic<uint64_t>::is_always_lock_free, "shared across processes");

// The texts the decoder must write, computed once.
struct Expected {
  int32_t start[kTableSize], length[kTableSize];
  char startText[kTableSize][kDecimalSize], lengthText[kTableSize][kDecimalSize];
  char channelText[kChannels + 1][kDecimalSize];
};

void fillExpected(Expected& e) {
  for (int32_t k = 0; k < kTableSize; ++k) {
    decodeLookup(k, &e.start[k], &e.length[k]);
    longToText(e.start[k], e.startText[k], kDecimalSize);
    longToText(e.length[k], e.lengthText[k], kDecimalSize);
  }
  for (int32_t channel = 1; channel <= kChannels; ++channel)
    longToText(channel, e.channelText[channel], kDecimalSize);
}

const char* orNothing(const char* text) { return text != nullptr ? text : "nothing"; }

bool same(const char* written, const char* expected) {
  return written != nullptr && std::strcmp(written, expected) == 0;
}

void sendLine(int fd, const std::string& line) {
  const char* p = line.data();
  std::size_t left = line.size();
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

// One round trip, driven as the dialog drives the engine; a line describing the
// mismatch, or an empty string.
std::string roundTrip(const Expected& e, const Date& d, int32_t channel, int32_t k,
                      int32_t decodeDay) {
  const auto recording = [&] {
    char text[96];
    std::snprintf(text, sizeof text, "19%02d-%02d-%02d channel %d start %d length %d: ", d.year,
                  d.month, d.day, channel, e.start[k], e.length[k]);
    return std::string(text);
  };

  capture::clear();
  decode = 0;
  encodeMain(d.month, d.day, d.year, channel, e.start[k], e.length[k]);
  const char* codeText = capture::field(kCodeField);
  if (capture::warning() != nullptr || codeText == nullptr) {
    return recording() + "not encoded (" + orNothing(capture::warning()) + ")\n";
  }
  const int32_t code = textToLong(codeText);

  capture::clear();
  decode = 1;
  decodeMain(d.month, decodeDay, d.year, code);
  const char* channelOut = capture::field(kChannelField);
  const char* startOut = capture::field(kStartField);
  const char* lengthOut = capture::field(kDurationField);
  if (capture::warning() == nullptr && same(channelOut, e.channelText[channel]) &&
      same(startOut, e.startText[k]) && same(lengthOut, e.lengthText[k])) {
    return {};
  }
  char decoded[64];
  std::snprintf(decoded, sizeof decoded, "code %d decoded on day %d gives ", code, decodeDay);
  std::string line = recording() + decoded;
  if (capture::warning() != nullptr) return line + capture::warning() + "\n";
  return line + "channel " + orNothing(channelOut) + " start " + orNothing(startOut) +
         " length " + orNothing(lengthOut) + "\n";
}

[[noreturn]] void work(const std::vector<Date>& dates, Shared& shared, int fd) {
  Expected expected;
  fillExpected(expected);
  for (;;) {
    const uint32_t next = shared.nextDate.fetch_add(1, std::memory_order_relaxed);
    if (next >= dates.size()) break;
    const Date& d = dates[next];
    uint64_t mismatches = 0;
    for (int32_t k = 0; k < kTableSize; ++k) {
      for (int32_t channel = 1; channel <= kChannels; ++channel) {
        const int32_t decodeDay = 1 + (d.day + k + channel) % 31;
        const std::string mismatch = roundTrip(expected, d, channel, k, decodeDay);
        if (!mismatch.empty()) {
          ++mismatches;
          sendLine(fd, mismatch);
        }
      }
    }
    shared.mismatches.fetch_add(mismatches, std::memory_order_relaxed);
    shared.checked.fetch_add(kPerDate, std::memory_order_relaxed);
  }
  close(fd);
  _exit(0);
}

// The cores this process may run on, as nproc counts them.
std::size_t usableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<std::size_t>(CPU_COUNT(&set));
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<std::size_t>(online) : 1;
}

void drawProgress(uint64_t done, uint64_t total, double seconds) {
  constexpr int kWidth = 30;
  const double part = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  const int filled = static_cast<int>(part * kWidth);
  char bar[kWidth + 1];
  for (int i = 0; i < kWidth; ++i) bar[i] = i < filled ? '#' : '.';
  bar[kWidth] = '\0';
  char left[32] = "";
  if (done > 0 && done < total)
    std::snprintf(left, sizeof left, ", %.0f s left", seconds / part - seconds);
  std::fprintf(stderr, "\r\033[K[%s] %3d%%  %.1fM of %.1fM round trips%s", bar,
               static_cast<int>(part * 100), static_cast<double>(done) / 1e6,
               static_cast<double>(total) / 1e6, left);
  std::fflush(stderr);
}

// Prints the complete lines gathered so far; keeps an unfinished one.
void flushLines(std::string& pending) {
  const std::size_t end = pending.rfind('\n');
  if (end == std::string::npos) return;
  std::fwrite(pending.data(), 1, end + 1, stdout);
  pending.erase(0, end + 1);
}

int runVerify(const VerifyArgs& args) {
  std::vector<int32_t> months = args.months;
  std::vector<int32_t> days = args.days;
  if (months.empty())
    for (int32_t m = 1; m <= 12; ++m) months.push_back(m);
  if (days.empty())
    for (int32_t d = 1; d <= 31; ++d) days.push_back(d);
  for (std::vector<int32_t>* list : {&months, &days}) {  // a repeated value is swept once
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  // Year classes innermost: neighbouring dates cost about the same.
  std::vector<Date> dates;
  for (int32_t m : months)
    for (int32_t d : days)
      for (int32_t y = 0; y < kYearClasses; ++y) dates.push_back({m, d, kFirstYear + y});
  const uint64_t total = dates.size() * kPerDate;

  std::size_t jobs = args.jobs != 0 ? args.jobs : usableCores();
  if (jobs > dates.size()) jobs = dates.size();

  void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mem == MAP_FAILED) {
    std::fprintf(stderr, "zelto-cli: verify: %s\n", std::strerror(errno));
    return kExitFailed;
  }
  Shared& shared = *new (mem) Shared{};

  const bool progress = isatty(STDERR_FILENO) != 0;
  const auto began = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  };

  struct Worker {
    pid_t pid;
    int fd;
    std::string pending;
  };
  std::vector<Worker> workers;
  std::fflush(nullptr);  // nothing buffered may be written twice
  // Fewer workers than asked for only take longer: they share out every date.
  for (std::size_t w = 0; w < jobs; ++w) {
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
      for (const Worker& other : workers) close(other.fd);
      work(dates, shared, fds[1]);
    }
    close(fds[1]);
    workers.push_back({pid, fds[0], {}});
  }

  std::size_t open = workers.size();
  std::vector<pollfd> polls;
  char chunk[4096];
  while (open > 0) {
    polls.clear();
    for (const Worker& w : workers)
      if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), 100) < 0 && errno != EINTR) break;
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
      if (progress) std::fputs("\r\033[K", stderr);
      w.pending.append(chunk, static_cast<std::size_t>(n));
      flushLines(w.pending);
      std::fflush(stdout);
    }
    if (progress) drawProgress(shared.checked.load(), total, elapsed());
  }
  bool failed = workers.empty();
  for (Worker& w : workers) {
    if (w.fd >= 0) close(w.fd);
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
  }
  if (progress) std::fputs("\r\033[K", stderr);

  const uint64_t checked = shared.checked.load();
  const uint64_t mismatches = shared.mismatches.load();
  munmap(mem, sizeof(Shared));
  if (failed || checked != total) {
    std::fprintf(stderr, "zelto-cli: verify: not every worker finished; %llu of %llu round trips checked\n",
                 static_cast<unsigned long long>(checked), static_cast<unsigned long long>(total));
    failed = true;
  }
  std::printf("verify: %llu round trips, %llu mismatches (%zu dates, %zu processes, %.1f s)\n",
              static_cast<unsigned long long>(checked), static_cast<unsigned long long>(mismatches),
              dates.size(), workers.size(), elapsed());
  std::fflush(stdout);
  return failed || mismatches != 0 ? kExitFailed : kExitOk;
}

}  // namespace

void addVerifyCommand(CLI::App& app, int& status) {
  CLI::App* command = app.add_subcommand(
      "verify", "Encode and decode back every recording the scheme accepts, on every core");
  auto args = std::make_shared<VerifyArgs>();
  command->add_option("--month", args->months, "Only this month (repeatable): 1 to 12")
      ->check(CLI::Range(1, 12))
      ->type_name("M");
  command->add_option("--day", args->days, "Only this day (repeatable): 1 to 31")
      ->check(CLI::Range(1, 31))
      ->type_name("D");
  command->add_option("--jobs", args->jobs, "Worker processes (default: one per core)")
      ->check(CLI::Range(1, 1024))
      ->type_name("N");
  command->footer(kExamples);
  command->callback([args, &status] { status = runVerify(*args); });
}
