// SPDX-License-Identifier: MIT
// Work on every core, answered in order: each task's work runs on one of the
// pool's threads, and its `then` on one writer thread in the order the tasks
// were given. At most `limit` tasks are in flight, so memory stays bounded.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

class OrderedPool {
 public:
  virtual ~OrderedPool() = default;
  // Waits while `limit` tasks are in flight.
  virtual void submit(std::function<void()> work, std::function<void()> then) = 0;
  // Waits until every task given so far has run its `then`.
  virtual void drain() = 0;
};

// threads 0: one per core this process may run on.
std::unique_ptr<OrderedPool> makeOrderedPool(std::size_t threads, std::size_t limit);

// The cores this process may run on, as nproc counts them: the threads
// makeOrderedPool(0, ...) starts, and verify's processes.
std::size_t poolCores();
