/*
 * Reads the system's time and zone for code that is handed a Clock.
 */
#include "platform/base/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

DateTime SystemClock::UtcNow() const {
  const std::chrono::duration<double, std::milli> now = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::FromMilliseconds(now.count());
}

int SystemClock::ZoneOffsetSeconds(DateTime utc) const {
  const std::time_t instant = utc.Milliseconds() / 1000;
  std::tm local{};
  // The offset includes daylight saving at that instant; a failed conversion counts as UTC.
  return localtime_r(&instant, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

}  // namespace platform
