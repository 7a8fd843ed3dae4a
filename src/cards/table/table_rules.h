// The decisions and texts of the card table that need no scene.
#pragma once

#include <string>

#include "cards/prelude.h"
#include "core/events/game_events.h"

namespace cards {

// "HEADS UP", "FINAL ROUND" or "ROUND 2".
std::string RoundTitle(int round, int rounds);
// "PICK 2 CARDS" for the player and "PICKS 1 CARD" for the opponent.
std::string ExtraPicksText(bool isPlayerTurn, int picks);
// A draw goes by its tie breaker, and without one is lost.
bool HasWonRound(const GameEndedEvent& ended, const std::string& player);

}  // namespace cards
