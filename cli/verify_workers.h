// SPDX-License-Identifier: MIT
// verify's workers, one per core, each sweeping its share of the dates: processes
// where there is fork, so that a worker that fails is seen and the rest go on;
// threads on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cli/verify_sweep.h"

struct SweepOutcome {
  uint64_t checked = 0;  // round trips done
  uint64_t mismatches = 0;
  std::size_t workers = 0;
  bool failed = false;  // a worker could not start or did not finish
  int signal = 0;       // SIGINT or SIGTERM, when one stopped the sweep
};


// What a worker is on this system and what stops them, for the help and the summary.
struct WorkerWords {
  const char* one;
  const char* many;
  const char* stop;         // the keys or signals that stop a run
  const char* interrupted;  // the exit statuses they give
};
extern const WorkerWords kWorkers;

// Sweeps dates on up to jobs workers. Mismatch lines go to stdout as they
// come; with progress, a bar is drawn on stderr and cleared at the end.
SweepOutcome runWorkers(const std::vector<SweepDate>& dates, std::size_t jobs, bool progress);
