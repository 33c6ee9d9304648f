// SPDX-License-Identifier: MIT
// zelto-cli verify: the whole scheme, round trip by round trip, on every core,
// ending with one summary line.
#include "cli/verify.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/ordered_pool.h"

#include "cli/report.h"
#include "cli/verify_sweep.h"
#include "cli/verify_workers.h"

namespace {

// The help's closing text, in this system's words for its workers and stops.
std::string examples() {
  return std::string(R"(Examples:
  $ zelto-cli verify
  verify: 137134080 round trips, 0 mismatches (5952 dates, 15 )") +
         kWorkers.many + R"(, 0.2 s)
  $ zelto-cli verify --month 6 --day 15 --jobs 2

Every channel, start time and length on every date (every month, every day
1 to 31, and the years 1984 to 1999, which stand for all years: a code
depends on the year only through its remainder mod 16) is encoded as the
dialog encodes it, and the code, decoded with the same month and year on
another day, must give the same channel, start time and length. Each
mismatch is printed as one line; a summary line ends the run. )" +
         kWorkers.stop + R"( stops the workers and says how far the run got.

Exit status: 0 every round trip matched, 1 a mismatch (or a worker failed),
2 usage error, 3 the output could not be written, )" +
         kWorkers.interrupted + ".";
}

// As typed: each is checked here, so that the message is this program's.
struct VerifyArgs {
  // Each repeat of the option adds an entry; an empty list means every month, and likewise for
  // days.
  std::vector<std::string> months;
  std::vector<std::string> days;
  std::string jobs;  // "": one per core
};

// The option, the noun for messages, then the lowest and highest value taken.
constexpr Limit kMonth{"--month", "a month", 1, 12};
constexpr Limit kDay{"--day", "a day", 1, 31};
constexpr Limit kJobs{"--jobs", "a number of workers", 1, 1024};


// %llu needs exactly unsigned long long, and uint64_t is unsigned long on some platforms.
unsigned long long wide(uint64_t n) { return n; }

int runVerify(const VerifyArgs& args) {
  std::vector<int32_t> months(args.months.size());
  std::vector<int32_t> days(args.days.size());
  int32_t jobCount = 0;
  std::string problem;
  for (std::size_t i = 0; i < months.size() && problem.empty(); ++i)
    problem = readLimit(kMonth, args.months[i], months[i]);
  for (std::size_t i = 0; i < days.size() && problem.empty(); ++i)
    problem = readLimit(kDay, args.days[i], days[i]);
  if (problem.empty() && !args.jobs.empty()) problem = readLimit(kJobs, args.jobs, jobCount);
  if (!problem.empty()) return usageError("verify", problem);

  const std::vector<SweepDate> dates = sweepDates(months, days);
  const uint64_t total = dates.size() * kRoundTripsPerDate;
  std::size_t jobs = jobCount != 0 ? static_cast<std::size_t>(jobCount) : poolCores();
  if (jobs > dates.size()) jobs = dates.size();

  const auto began = std::chrono::steady_clock::now();
  const SweepOutcome outcome = runWorkers(dates, jobs, isatty(STDERR_FILENO) != 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::fflush(stdout);

  if (outcome.signal != 0) {
    std::fprintf(stderr, "verify: interrupted after %llu of %llu round trips\n",
                 wide(outcome.checked), wide(total));
    return 128 + outcome.signal;
  }
  bool failed = outcome.failed;
  if (failed || outcome.checked != total) {
    std::fprintf(stderr, "zelto-cli: verify: not every worker finished; %llu of %llu round trips checked\n",
                 wide(outcome.checked), wide(total));
    failed = true;
  }
  std::printf("verify: %llu round trips, %llu mismatches (%zu dates, %zu %s, %.1f s)\n",
              wide(outcome.checked), wide(outcome.mismatches), dates.size(), outcome.workers,
              outcome.workers == 1 ? kWorkers.one : kWorkers.many, seconds);
  // The mismatch lines and the summary are the result: losing them is a failure.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) return ioError("write the output", errno);
  return failed || outcome.mismatches != 0 ? kExitFailed : kExitOk;
}

}  // namespace

void addVerifyCommand(CLI::App& app, int& status) {
  CLI::App* command = app.add_subcommand(
      "verify", "Encode and decode back every recording the scheme accepts, on every core");
  auto args = std::make_shared<VerifyArgs>();
  command->add_option(kMonth.option, args->months, "Only this month (repeatable): 1 to 12")
      ->type_name("M");
  command->add_option(kDay.option, args->days, "Only this day (repeatable): 1 to 31")
      ->type_name("D");
  command->add_option(kJobs.option, args->jobs,
                      std::string("Worker ") + kWorkers.many + ", 1 to 1024 (default: one per core)")
      ->type_name("N")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command->footer(examples());
  command->callback([args, &status] { status = runVerify(*args); });
}
