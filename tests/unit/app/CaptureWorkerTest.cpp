/*
 * Posts small jobs to a CaptureWorker and checks their order, its byte budget and its error path.
 * A job runs on the worker and returns a continuation, which finishAll() later runs on the calling
 * thread; the wake-up callback reports each finished job in between.
 */
#include "app/CaptureWorker.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace morvane {
namespace {

TEST(CaptureWorker, JobsRunInOrderAndTheirEndsWaitForTheMainThread) {
  std::vector<std::string> events;  // touched by the worker only inside jobs, read after finishAll
  std::vector<std::string> ends;
  int wakes = 0;
  CaptureWorker worker(1000);
  worker.setWakeMainThread([&] { ++wakes; });
  for (const std::string name : {"first", "second", "third"}) {
    // The name is captured by copy, and again for the continuation, because the loop variable is
    // gone before either runs.
    worker.post(10, [&, name] {
      events.push_back(name);
      return [&, name] { ends.push_back(name); };
    });
  }
  // Still 3 however far the worker has got: a job counts as pending until its end has been handled
  // here.
  EXPECT_EQ(worker.pending(), 3u);
  worker.finishAll();
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(ends, events);
  EXPECT_EQ(wakes, 3);
  EXPECT_EQ(worker.pending(), 0u);
}

TEST(CaptureWorker, AFullBudgetHasRoomAgainOnceAJobIsDone) {
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::promise<void> firstDone;
  CaptureWorker worker(100);
  int wakes = 0;
  worker.setWakeMainThread([&] {
    // A promise can be set only once, so the second job's wake-up must not reach it.
    if (++wakes == 1) firstDone.set_value();
  });
  EXPECT_TRUE(worker.hasRoom());  // nothing in flight: always room
  // Held at the gate so that the first 60 stay in flight while the budget is checked.
  worker.post(60, [opened] {
    opened.wait();
    return CaptureWorker::Continuation{};
  });
  EXPECT_TRUE(worker.hasRoom());  // 60 of 100
  worker.post(60, [] { return CaptureWorker::Continuation{}; });
  EXPECT_FALSE(worker.hasRoom());  // one job beyond the budget was admitted, no more

  gate.set_value();
  firstDone.get_future().wait();  // the wake-up announces the room
  // The first job is done, which leaves 60 of 100 in flight; its room is back before finishAll()
  // has run.
  EXPECT_TRUE(worker.hasRoom());
  worker.finishAll();
}

TEST(CaptureWorker, AThrowingJobHandsItsErrorToTheMainThread) {
  CaptureWorker worker(100);
  // The return type is written out because a lambda that only throws would be deduced to return
  // void.
  worker.post(1, []() -> CaptureWorker::Continuation { throw std::runtime_error("broken"); });
  EXPECT_THROW(worker.finishAll(), std::runtime_error);
  EXPECT_EQ(worker.pending(), 0u);
}

}  // namespace
}  // namespace morvane
