#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace morvane {

// One thread that runs the slow part of each capture (filter, sound, encode, write), one job at
// a time in the order they were posted. A job returns what is left to do on the main thread;
// those continuations wait until the main thread runs `runFinished`, and `wakeMainThread` is
// called (on the worker) each time one is ready, so the main loop can schedule that. The wake-up
// must only post a message: it runs while the worker holds its lock.
//
// Memory is bounded by the bytes of the jobs in flight: a new job is posted only while
// `hasRoom`, which is so while they leave room in the budget. One job is always admitted, however
// large. Room comes back as jobs end, which the wake-up announces.
class CaptureWorker {
 public:
  using Continuation = std::function<void()>;
  using Job = std::function<Continuation()>;

  explicit CaptureWorker(std::size_t byteBudget);
  // Finishes every posted job first; their continuations are dropped.
  ~CaptureWorker();
  CaptureWorker(const CaptureWorker&) = delete;
  CaptureWorker& operator=(const CaptureWorker&) = delete;

  // Must be set before the first job is posted.
  void setWakeMainThread(std::function<void()> wake) { wakeMainThread_ = std::move(wake); }

  // The jobs in flight leave room in the budget.
  bool hasRoom() const;
  void post(std::size_t bytes, Job job);
  // Runs the continuations of finished jobs, in order.
  void runFinished();
  // Blocks until every posted job has run, then runs their continuations.
  void finishAll();
  // Blocks until every posted job has run; their continuations are left unrun. For a program
  // that ends without its main loop.
  void waitForJobs();
  // Jobs posted whose continuation has not run yet.
  std::size_t pending() const;

 private:
  struct Entry {
    std::size_t bytes;
    Job job;
  };
  void serve();

  const std::size_t byteBudget_;
  std::function<void()> wakeMainThread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Entry> queue_;
  std::deque<Continuation> finished_;
  std::size_t bytesInFlight_ = 0;
  std::size_t running_ = 0;     // posted jobs not yet finished
  std::size_t unreported_ = 0;  // posted jobs whose continuation has not run
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace morvane
