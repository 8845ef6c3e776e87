#pragma once

#include <chrono>

#include "platform/Clock.h"

namespace morvane {

// A clock that only moves when told to.
class FakeClock : public Clock {
 public:
  LocalDateTime local{2024, 3, 9, 14, 5, 7, 42, 6};
  std::chrono::steady_clock::time_point monotonic{};

  LocalDateTime localNow() override { return local; }
  std::chrono::steady_clock::time_point monotonicNow() override { return monotonic; }
  void advance(std::chrono::milliseconds span) { monotonic += span; }
};

}  // namespace morvane
