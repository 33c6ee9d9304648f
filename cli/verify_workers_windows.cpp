// SPDX-License-Identifier: MIT
// verify's sweep on Windows, where there is no fork: the dates one after
// another in this process, on one core.
#include <chrono>
#include <cstdio>
#include <string>

#include "cli/verify_progress.h"
#include "cli/verify_workers.h"

SweepOutcome runWorkers(const std::vector<SweepDate>& dates, std::size_t jobs, bool progress) {
  (void)jobs;
  SweepOutcome outcome;
  outcome.processes = 1;
  const uint64_t total = dates.size() * kRoundTripsPerDate;
  const auto start = std::chrono::steady_clock::now();
  RoundTrips trips;
  std::string lines;
  for (const SweepDate& date : dates) {
    lines.clear();
    outcome.mismatches += trips.check(date, lines);
    outcome.checked += kRoundTripsPerDate;
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    if (progress) {
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      drawProgress(outcome.checked, total, elapsed.count());
    }
  }
  if (progress) clearProgress();
  return outcome;
}
