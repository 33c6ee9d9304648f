// SPDX-License-Identifier: MIT
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/ordered_pool.h"

namespace {

struct Task {
  std::function<void()> work, then;
  bool done = false;
};

class ThreadPool final : public OrderedPool {
 public:
  ThreadPool(std::size_t threads, std::size_t limit) : limit_(limit < 1 ? 1 : limit) {
    for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
    writer_ = std::thread([this] { write(); });
  }

  ~ThreadPool() override {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    startable_.notify_all();
    writable_.notify_all();
    for (std::thread& t : workers_) t.join();
    writer_.join();
  }

  void submit(std::function<void()> work, std::function<void()> then) override {
    std::unique_lock<std::mutex> lock(mutex_);
    written_.wait(lock, [&] { return tasks_.size() < limit_; });
    tasks_.push_back(std::make_unique<Task>(Task{std::move(work), std::move(then)}));
    lock.unlock();
    startable_.notify_one();
  }

  void drain() override {
    std::unique_lock<std::mutex> lock(mutex_);
    written_.wait(lock, [&] { return tasks_.empty(); });
  }

 private:
  // Tasks start in the order given, so the started ones lead the queue.
  void work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      startable_.wait(lock, [&] { return started_ < tasks_.size() || stopping_; });
      if (started_ == tasks_.size()) return;  // stopping, and nothing left to start
      Task* next = tasks_[started_++].get();
      lock.unlock();
      next->work();
      lock.lock();
      next->done = true;
      if (next == tasks_.front().get()) writable_.notify_one();
    }
  }

  void write() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      writable_.wait(lock, [&] { return (!tasks_.empty() && tasks_.front()->done) || (stopping_ && tasks_.empty()); });
      if (tasks_.empty()) return;
      Task* first = tasks_.front().get();
      lock.unlock();
      first->then();
      lock.lock();
      tasks_.pop_front();
      --started_;
      written_.notify_all();
    }
  }

  const std::size_t limit_;
  std::mutex mutex_;
  std::condition_variable startable_;  // a task given; stopping
  std::condition_variable writable_;   // the first task done; stopping
  std::condition_variable written_;    // a task written
  std::deque<std::unique_ptr<Task>> tasks_;  // in order, until written
  std::size_t started_ = 0;                  // the first tasks_ that have started
  bool stopping_ = false;
  std::vector<std::thread> workers_;
  std::thread writer_;
};

}  // namespace

std::unique_ptr<OrderedPool> makeOrderedPool(std::size_t threads, std::size_t limit) {
  return std::make_unique<ThreadPool>(threads != 0 ? threads : poolCores(), limit);
}
