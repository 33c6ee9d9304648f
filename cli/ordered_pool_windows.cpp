// SPDX-License-Identifier: MIT
// The Windows build's C++ runtime has no threads: batches run on one core.
#include "cli/ordered_pool.h"

std::unique_ptr<OrderedPool> makeOrderedPool(std::size_t, std::size_t) { return nullptr; }

std::size_t poolCores() { return 1; }
