/*
 * Validates the versions file and reads its two gates. IsVersionRefused takes its numbers without
 * testing them, so CheckVersionsFile has to pass first.
 */
#include "core/config/versions_file.h"

#include <algorithm>

namespace core {

void CheckVersionsFile(const Json& versions) {
  for (const char* key : {"Rooms", "Tiers", "Store", "General", "AndroidVersion"}) {
    if (!versions[key].IsNumber())
      throw JsonError(fmt::format("The versions file needs a number \"{}\"", key));
  }
  for (const Json& bad : versions["AndroidBadVersions"].Items()) {
    if (!bad.IsNumber()) throw JsonError("The versions file's bad versions must be numbers");
  }
}

// With a minimum of 120 and 125 listed as bad, 119 and 125 are refused, while 120 and 126 pass.
bool IsVersionRefused(const Json& versions, int versionCode) {
  return versionCode < versions["AndroidVersion"].AsInt() ||
         std::ranges::any_of(versions["AndroidBadVersions"].Items(),
                             [&](const Json& bad) { return bad.AsInt() == versionCode; });
}

std::optional<MaintenanceNotice> AnnouncedMaintenance(const Json& versions) {
  // The key's presence alone announces maintenance; a value that is not a text gives an empty
  // message.
  if (!versions.Has("AndroidMaintenance")) return std::nullopt;
  const auto text = [&](std::string_view key) {
    return versions.Has(key) && versions[key].IsString() ? versions[key].AsString() : "";
  };
  return MaintenanceNotice{text("AndroidMaintenance"), text("MaintenanceDone")};
}

}  // namespace core
