/*
 * Sends named events with the player's id to the attribution service, with TrackPlayerEvent
 * passing through TrackPlayerMilestone unless the build is a development one.
 */
#include "core/session/attribution_events.h"

#include "core/config/version_manager.h"
#include "core/session/player_stats.h"
#include "platform/sdk/attribution.h"

namespace core {

Json PlayerEventValues() { return Json::Object({{"UserId", PlayerStats::Id()}}); }

void TrackPlayerEvent(const std::string& name) {
  if (!VersionManager::IsDevelopmentBuild()) TrackPlayerMilestone(name);
}

void TrackPlayerMilestone(const std::string& name) {
  RunState<Attribution>().TrackEvent(name, PlayerEventValues());
}

}  // namespace core
