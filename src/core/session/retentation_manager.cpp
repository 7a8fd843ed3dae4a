/*
 * Turns the stored creation time into a day number and sends it as an event. The last day sent is
 * kept in the preferences, which makes repeated calls on one day harmless.
 */
#include "core/session/retentation_manager.h"

#include "core/config/version_manager.h"
#include "core/session/attribution_events.h"
#include "core/session/player_prefs_names.h"

namespace core::RetentationManager {

constexpr int LastTrackedDay = 28;

void TrackRetention() {
  const std::optional<DateTime> created = Preferences::GetDateTime(PlayerPrefsNames::UtcCreateTime);
  if (!created || VersionManager::IsDevelopmentBuild()) return;

  const int day = static_cast<int>(UtcNow().DaysSince(*created));
  // Day 28 is still reported, day 29 is not.
  if (day < 0 || day > LastTrackedDay) return;
  if (day == Preferences::GetInt(PlayerPrefsNames::LastRetentionCallDay)) return;
  TrackPlayerEvent(fmt::format("D{}", day));
  Preferences::SetInt(PlayerPrefsNames::LastRetentionCallDay, day);
}

}  // namespace core::RetentationManager
