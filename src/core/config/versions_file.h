// The two gates of the versions file: the versions it refuses, and maintenance.
#pragma once

#include <optional>
#include <string>

#include "core/prelude.h"

namespace core {

struct MaintenanceNotice {
  // "_NEWLINE_" marks its line breaks.
  std::string message;
  // Milliseconds since 1970 in decimal digits; empty when no end is announced.
  std::string endTime;
};

// Throws when one of the keys that every versions file holds is missing or of another kind.
void CheckVersionsFile(const Json& versions);
bool IsVersionRefused(const Json& versions, int versionCode);
std::optional<MaintenanceNotice> AnnouncedMaintenance(const Json& versions);

}  // namespace core
