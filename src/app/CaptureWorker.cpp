/*
 * Runs posted jobs on one thread and hands their continuations back to the main thread. An entry
 * moves from `queue_` through `serve` to `finished_`, and `runFinished` takes it from there. The
 * mutex guards both queues and the counters, while jobs and continuations run outside it.
 */
#include "app/CaptureWorker.h"

#include <exception>

namespace morvane {

CaptureWorker::CaptureWorker(std::size_t byteBudget)
    : byteBudget_(byteBudget), thread_([this] { serve(); }) {}

CaptureWorker::~CaptureWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool CaptureWorker::hasRoom() const {
  const std::lock_guard lock(mutex_);
  // Looks only at what is already in flight, so the budget can be exceeded by one job: with a
  // budget of 100 and 99 in flight, a job of 50 is still admitted and makes 149.
  return bytesInFlight_ < byteBudget_;
}

void CaptureWorker::post(std::size_t bytes, Job job) {
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back({bytes, std::move(job)});
    bytesInFlight_ += bytes;
    ++running_;
    ++unreported_;
  }
  changed_.notify_all();
}

void CaptureWorker::runFinished() {
  for (;;) {
    Continuation next;
    {
      const std::lock_guard lock(mutex_);
      if (finished_.empty()) return;
      next = std::move(finished_.front());
      finished_.pop_front();
      --unreported_;
    }
    // Called without the lock, so a continuation may itself post a job or ask for room.
    if (next) next();
  }
}

void CaptureWorker::finishAll() {
  waitForJobs();
  runFinished();
}

void CaptureWorker::waitForJobs() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return running_ == 0; });
}

std::size_t CaptureWorker::pending() const {
  const std::lock_guard lock(mutex_);
  return unreported_;
}

void CaptureWorker::serve() {
  for (;;) {
    Entry entry;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !queue_.empty() || stopping_; });
      // Stopping ends the thread only once the queue is empty, so jobs already posted still run.
      if (queue_.empty()) return;
      entry = std::move(queue_.front());
      queue_.pop_front();
    }
    Continuation continuation;
    try {
      continuation = entry.job();
    } catch (...) {
      // The error belongs to the main thread, which reports it like any other.
      continuation = [error = std::current_exception()] { std::rethrow_exception(error); };
    }
    {
      const std::lock_guard lock(mutex_);
      bytesInFlight_ -= entry.bytes;
      --running_;
      finished_.push_back(std::move(continuation));
      // Still under the lock, so whoever sees the job finished also sees the wake-up sent.
      if (wakeMainThread_) wakeMainThread_();
    }
    changed_.notify_all();
  }
}

}  // namespace morvane
