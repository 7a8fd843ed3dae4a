// Reads a date-time that an earlier step must have stored.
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

}  // namespace core
