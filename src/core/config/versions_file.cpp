#include "core/config/versions_file.h"

#include <algorithm>

namespace core {

bool IsVersionRefused(const Json& versions, int versionCode) {
  return versionCode < versions["AndroidVersion"].AsInt() ||
         std::ranges::any_of(versions["AndroidBadVersions"].Items(),
                             [&](const Json& bad) { return bad.AsInt() == versionCode; });
}

std::optional<MaintenanceNotice> AnnouncedMaintenance(const Json& versions) {
  if (!versions.Has("AndroidMaintenance")) return std::nullopt;
  const auto text = [&](std::string_view key) {
    return versions.Has(key) && versions[key].IsString() ? versions[key].AsString() : "";
  };
  return MaintenanceNotice{text("AndroidMaintenance"), text("MaintenanceDone")};
}

}  // namespace core
