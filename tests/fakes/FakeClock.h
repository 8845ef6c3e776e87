#pragma once

#include <chrono>
#include <deque>

#include "platform/Clock.h"

namespace morvane {

// A clock that only moves when told to. Queued readings are handed out one per request, each
// staying the local time once handed out; with none queued every request gets `local`.
class FakeClock : public Clock {
 public:
  LocalDateTime local{2024, 3, 9, 14, 5, 7, 42, 6};
  std::deque<LocalDateTime> readings;
  std::chrono::steady_clock::time_point monotonic{};

  LocalDateTime localNow() override {
    if (!readings.empty()) {
      local = readings.front();
      readings.pop_front();
    }
    return local;
  }
  std::chrono::steady_clock::time_point monotonicNow() override { return monotonic; }
  void advance(std::chrono::milliseconds span) { monotonic += span; }
};

}  // namespace morvane
