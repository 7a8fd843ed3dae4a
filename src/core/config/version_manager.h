// The client's own version, and the development switch.
#pragma once

#include <string>

#include "core/prelude.h"

namespace core::VersionManager {

// The package's full version code, which rooms compare their minimum with.
inline int AndroidVersionCode() { return Build().versionCode; }
// Its last four digits, which the versions file gates and the remote log reports.
inline int VersionCode() { return AndroidVersionCode() % 10000; }
inline const std::string& VersionName() { return Build().versionName; }
// Selects the development services and suppresses analytics.
inline bool IsDevelopmentBuild() { return Build().isDevelopment; }
// Selects the development files of the buckets and the staging tag of the remote log.
inline bool UsesDevelopmentFiles() { return IsDevelopmentBuild() || Build().isEditor; }

}  // namespace core::VersionManager
