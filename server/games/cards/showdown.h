// The end of a card round: hand meets hand, and a draw goes to the tie breaker.
#pragma once

#include <array>
#include <optional>

#include "rules/hand_score.h"
#include "server/games/cards/deck.h"

namespace server {

// Everything is seen from p1.
struct Showdown {
  struct TieBreaker {
    rules::ThreeCards winning, losing;
    bool isWonByP1;
  };

  std::array<rules::HandScore, 3> p1Hands, p2Hands;
  std::array<int, 3> handResults;
  std::optional<TieBreaker> tieBreaker;

  int Result() const { return handResults[0] + handResults[1] + handResults[2]; }
  bool IsWonByP1() const { return tieBreaker ? tieBreaker->isWonByP1 : Result() > 0; }
  // The payload of "gameEnded", but for the players and their chests.
  Json ToJson(const std::string& winnerId) const;
};

// All slots are full. The tie breaker is dealt from the cards that nobody holds.
Showdown CompareAllHands(RandomSource& random, const CardSlots& p1, const CardSlots& p2);
// For an arranged round whose cards did not play along.
void ForceOutcome(Showdown& showdown, RandomSource& random, bool isWonByP1, bool isByTieBreaker);

}  // namespace server
