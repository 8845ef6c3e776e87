/*
 * Takes local calendar time from the realtime clock and monotonic time from steady_clock.
 */
#include "platform/x11/SystemClock.h"

#include <ctime>

namespace morvane {

LocalDateTime SystemClock::localNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm counts years from 1900 and months from 0; milliseconds are cut, not rounded.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
          local.tm_sec, static_cast<int>(now.tv_nsec / 1000000), local.tm_wday};
}

std::chrono::steady_clock::time_point SystemClock::monotonicNow() {
  return std::chrono::steady_clock::now();
}

}  // namespace morvane
