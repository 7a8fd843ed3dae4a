/*
 * Turns figures of the game into titles, texts and results, using nothing but the arguments.
 * Failures in reading the colours come back in the result instead of being thrown.
 */
#include "cards/table/table_rules.h"

#include <cstdint>

namespace cards {

std::string RoundTitle(int round, int rounds) {
  if (rounds == 1) return "HEADS UP";
  return round == rounds ? "FINAL ROUND" : fmt::format("ROUND {}", round);
}

std::string ExtraPicksText(bool isPlayerTurn, int extraTurn) {
  // Widened before the addition, so that the largest int does not overflow.
  const int64_t picks = int64_t{extraTurn} + 1;
  return fmt::format("PICK{} {} CARD{}", isPlayerTurn ? "" : "S", picks, picks == 1 ? "" : "S");
}

bool HasWonRound(const GameEndedEvent& ended, const std::string& player) {
  if (ended.result == 0) return ended.tieBreaker && ended.tieBreaker->winner == player;
  // A positive result is a win for p1, a negative one for the other side. With -1 and a player who
  // is not p1, both comparisons are false, hence equal, and the round is won.
  return (ended.p1 == player) == (ended.result > 0);
}

RoomColors ReadRoomColors(std::string_view text) {
  RoomColors colors;
  const std::pair<const char*, std::optional<Color>*> members[] = {
      {"GenericBackground", &colors.genericBackground},
      {"HandAnimationBackground", &colors.handAnimationBackground},
      {"ParticlesColor", &colors.particles},
      {"SlotHighlightBackgroundColor", &colors.slotHighlightBackground},
      {"SlotHighlightAnimationColor", &colors.slotHighlightAnimation}};
  try {
    const Json file = Json::Parse(text);
    for (const auto& [key, target] : members) {
      if (!file.Has(key)) {
        colors.error = fmt::format("Colors.txt has no {}", key);
        break;
      }
      if (file[key].IsString()) *target = Color::Parse(file[key].AsString());
    }
  } catch (const std::exception& error) {
    colors.error = error.what();
  }
  return colors;
}

}  // namespace cards
