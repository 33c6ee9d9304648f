// SPDX-License-Identifier: MIT
// verify's workers on Windows, where there is no fork: threads of this process,
// taking dates from one counter. A worker that crashes takes the process with
// it, so one that ends has finished its share. Ctrl+C and Ctrl+Break stop them
// at their next date, as INT does on Linux.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "cli/verify_progress.h"
#include "cli/verify_workers.h"
#include "engine/fast.h"

const WorkerWords kWorkers{"thread", "threads", "Ctrl+C (or Ctrl+Break)", "130 interrupted"};

namespace {

std::atomic<int> stopSignal{0};

// Runs on a thread of its own, which Windows starts for the key.
BOOL WINAPI onConsoleKey(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  stopSignal = SIGINT;
  return TRUE;
}

}  // namespace

SweepOutcome runWorkers(const std::vector<SweepDate>& dates, std::size_t jobs, bool progress) {
  SweepOutcome outcome;
  const uint64_t total = dates.size() * kRoundTripsPerDate;
  const auto began = std::chrono::steady_clock::now();
  std::atomic<std::size_t> nextDate{0}, running{0};
  std::atomic<uint64_t> checked{0}, mismatches{0};
  std::mutex output;

  // Made here, before any worker starts: both are filled by the dialog's own
  // functions, which keep process globals and are not safe on two threads at once.
  // A RoundTrips is only read once made, so the workers share one.
  fastTablesWhole();
  const RoundTrips trips;

  const auto work = [&] {
    std::string lines;
    for (std::size_t next; stopSignal == 0 && (next = nextDate.fetch_add(1)) < dates.size();) {
      lines.clear();
      const uint64_t found = trips.check(dates[next], lines);
      if (!lines.empty()) {
        const std::lock_guard<std::mutex> lock(output);
        if (progress) clearProgress();
        std::fwrite(lines.data(), 1, lines.size(), stdout);
        std::fflush(stdout);
      }
      mismatches += found;
      checked += kRoundTripsPerDate;
    }
    --running;
  };

  stopSignal = 0;
  SetConsoleCtrlHandler(onConsoleKey, TRUE);
  std::vector<std::thread> workers;
  for (std::size_t w = 0; w < jobs; ++w) {
    ++running;
    try {
      workers.emplace_back(work);
    } catch (const std::system_error&) {
      --running;  // fewer workers only take longer: they share out every date
      break;
    }
  }
  while (progress && running > 0) {
    {
      const std::lock_guard<std::mutex> lock(output);
      drawProgress(checked, total,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (std::thread& t : workers) t.join();
  SetConsoleCtrlHandler(onConsoleKey, FALSE);
  if (progress) clearProgress();

  outcome.checked = checked;
  outcome.mismatches = mismatches;
  outcome.workers = workers.size();
  outcome.signal = stopSignal;
  if (workers.empty()) outcome.failed = true;
  return outcome;
}
