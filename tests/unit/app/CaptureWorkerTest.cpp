#include "app/CaptureWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace morvane {
namespace {

using namespace std::chrono_literals;

TEST(CaptureWorker, JobsRunInOrderAndTheirEndsWaitForTheMainThread) {
  std::vector<std::string> events;  // touched by the worker only inside jobs, read after finishAll
  std::vector<std::string> ends;
  int wakes = 0;
  CaptureWorker worker(1000);
  worker.setWakeMainThread([&] { ++wakes; });
  for (const std::string name : {"first", "second", "third"}) {
    worker.post(10, [&, name] {
      events.push_back(name);
      return [&, name] { ends.push_back(name); };
    });
  }
  EXPECT_EQ(worker.pending(), 3u);
  worker.finishAll();
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(ends, events);
  EXPECT_EQ(wakes, 3);
  EXPECT_EQ(worker.pending(), 0u);
}

TEST(CaptureWorker, AFullBudgetHoldsTheNextPressUntilAJobIsDone) {
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  CaptureWorker worker(100);
  worker.waitForRoom();  // nothing in flight: always room
  worker.post(60, [opened] {
    opened.wait();
    return CaptureWorker::Continuation{};
  });
  worker.waitForRoom();  // 60 of 100
  worker.post(60, [] { return CaptureWorker::Continuation{}; });

  auto room = std::async(std::launch::async, [&] { worker.waitForRoom(); });
  EXPECT_EQ(room.wait_for(50ms), std::future_status::timeout);
  gate.set_value();
  room.get();
  worker.finishAll();
}

TEST(CaptureWorker, AThrowingJobHandsItsErrorToTheMainThread) {
  CaptureWorker worker(100);
  worker.post(1, []() -> CaptureWorker::Continuation { throw std::runtime_error("broken"); });
  EXPECT_THROW(worker.finishAll(), std::runtime_error);
  EXPECT_EQ(worker.pending(), 0u);
}

}  // namespace
}  // namespace morvane
