// Turns the events of a game's stream into records.
#pragma once

#include <optional>
#include <string>

#include "core/events/game_events.h"

namespace core {

// Nothing for a type or action that has no record. Of the chests it keeps those of `playerId`. Throws for
// an event that lacks a required key or holds a value of the wrong kind.
std::optional<GameEvent> ParseGameEvent(const Json& event, const std::string& playerId);

CardFullValue ParseToCardFullValue(const Json& card);

}  // namespace core
