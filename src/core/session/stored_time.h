// The date-times that one step stores for a later one.
#pragma once

#include <stdexcept>
#include <string>

#include "core/prelude.h"

namespace core {

// Throws when the preference is missing or unreadable.
inline DateTime StoredTime(const std::string& key) {
  const auto time = Preferences::GetDateTime(key);
  if (!time) throw std::runtime_error("No time is stored under " + key);
  return *time;
}

// A bonus is offered a little after the time, in milliseconds since 1970, at which the server has it ready.
inline DateTime HourlyDueTime(double serverTime) {
  return DateTime::FromMilliseconds(serverTime).AddSeconds(5);
}
inline DateTime DailyDueTime(double serverTime) {
  return DateTime::FromMilliseconds(serverTime).AddSeconds(1);
}

}  // namespace core
