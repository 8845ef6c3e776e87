/*
 * Copies the system's local calendar time into a LocalDateTime by position, the weekday last with
 * Sunday as 0.
 */
#include "platform/win32/WinClock.h"

#include <windows.h>

namespace morvane {

LocalDateTime WinClock::localNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear,   now.wMonth,  now.wDay,          now.wHour,
          now.wMinute, now.wSecond, now.wMilliseconds, now.wDayOfWeek};
}

}  // namespace morvane
