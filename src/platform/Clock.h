#pragma once

#include <chrono>

namespace morvane {

// A local calendar reading; dayOfWeek 0 is Sunday.
struct LocalDateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int dayOfWeek = 4;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime localNow() = 0;
  // For measuring spans (idle time); never jumps with the wall clock.
  virtual std::chrono::steady_clock::time_point monotonicNow() = 0;
};

}  // namespace morvane
