// The decisions and texts of the card table that need no scene.
#pragma once

#include <optional>
#include <string>

#include "cards/prelude.h"
#include "core/events/game_events.h"

namespace cards {

// "HEADS UP", "FINAL ROUND" or "ROUND 2".
std::string RoundTitle(int round, int rounds);
// "PICK 2 CARDS" for the player and "PICKS 1 CARD" for the opponent: the item's `extraTurn` counts the picks
// that come after this one. It is the server's figure, so any whole number is shown as it stands.
std::string ExtraPicksText(bool isPlayerTurn, int extraTurn);
// A draw goes by its tie breaker, and without one is lost.
bool HasWonRound(const GameEndedEvent& ended, const std::string& player);

// What a room's "Colors.txt" sets, read member by member in this order. A member that holds no colour sets
// nothing and the reading goes on; the first member that is missing ends it, and `error` tells of it.
struct RoomColors {
  std::optional<Color> genericBackground;
  std::optional<Color> handAnimationBackground;
  std::optional<Color> particles;
  std::optional<Color> slotHighlightBackground;
  std::optional<Color> slotHighlightAnimation;
  std::string error;
};
RoomColors ReadRoomColors(std::string_view text);

}  // namespace cards
