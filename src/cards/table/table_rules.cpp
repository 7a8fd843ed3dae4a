#include "cards/table/table_rules.h"

namespace cards {

std::string RoundTitle(int round, int rounds) {
  if (rounds == 1) return "HEADS UP";
  return round == rounds ? "FINAL ROUND" : fmt::format("ROUND {}", round);
}

std::string ExtraPicksText(bool isPlayerTurn, int picks) {
  return fmt::format("PICK{} {} CARD{}", isPlayerTurn ? "" : "S", picks, picks == 1 ? "" : "S");
}

bool HasWonRound(const GameEndedEvent& ended, const std::string& player) {
  if (ended.result == 0) return ended.tieBreaker && ended.tieBreaker->winner == player;
  return (ended.p1 == player) == (ended.result > 0);
}

}  // namespace cards
