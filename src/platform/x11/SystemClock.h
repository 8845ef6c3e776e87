/*
 * Declares a stateless clock giving local calendar time and monotonic time.
 */
#pragma once

#include "platform/Clock.h"

namespace morvane {

class SystemClock final : public Clock {
 public:
  LocalDateTime localNow() override;
  std::chrono::steady_clock::time_point monotonicNow() override;
};

}  // namespace morvane
