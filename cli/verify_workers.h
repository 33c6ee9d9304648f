// SPDX-License-Identifier: MIT
// verify's workers: one process per core, each sweeping its share of the
// dates, so that a worker that fails is seen and the rest go on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cli/verify_sweep.h"

struct SweepOutcome {
  uint64_t checked = 0;  // round trips done
  uint64_t mismatches = 0;
  std::size_t processes = 0;
  bool failed = false;  // a worker could not start or did not finish
  int signal = 0;       // SIGINT or SIGTERM, when one stopped the sweep
};


// Sweeps dates on up to jobs processes. Mismatch lines go to stdout as they
// come; with progress, a bar is drawn on stderr and cleared at the end.
SweepOutcome runWorkers(const std::vector<SweepDate>& dates, std::size_t jobs, bool progress);
