// The stored times at which the hourly and the daily bonus are next offered.
#pragma once

#include <string>

#include "core/session/stored_time.h"
#include "lobby/prelude.h"

namespace lobby {

inline constexpr auto HourlyStartKey = "HTStart";
inline constexpr auto HourlyEndKey = "HTEnd";

inline double SecondsUntil(const std::string& key) { return StoredTime(key).SecondsSince(UtcNow()); }

// A collect's reply that names the due time already stored is old news: a login or an earlier copy of the
// reply has brought its chips.
inline bool IsStored(const std::string& key, DateTime due) {
  return Preferences::GetString(key) == due.ToString();
}

}  // namespace lobby
