// Tells the install-attribution service what the player did.
#pragma once

#include <string>

#include "core/prelude.h"

namespace core {

// {"UserId": the player's id}, the values of most events.
Json PlayerEventValues();
// Sends the event with those values; nothing from a development build.
void TrackPlayerEvent(const std::string& name);
// The same from any build too, for the events that are counted in every build: the ten-games milestones.
void TrackPlayerMilestone(const std::string& name);

}  // namespace core
