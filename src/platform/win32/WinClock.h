#pragma once

#include "platform/Clock.h"

namespace morvane {

// The local time as the system keeps it, to the millisecond.
class WinClock final : public Clock {
 public:
  LocalDateTime localNow() override;
  std::chrono::steady_clock::time_point monotonicNow() override {
    return std::chrono::steady_clock::now();
  }
};

}  // namespace morvane
