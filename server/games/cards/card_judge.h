// Judges where a card does the most good, from what a player can see: the own hands, and which cards the
// other side has taken.
#pragma once

#include <vector>

#include "server/games/cards/deck.h"

namespace server {

class CardJudge {
 public:
  struct Pick {
    Card card;
    double gain;
  };

  CardJudge(const CardSlots& mine, const CardSlots& theirs);

  // How much likelier the slot's hand is to win with this ordinary card in it; may be negative.
  double Gain(int slot, Card card) const;
  Pick BestWildo(int slot) const;
  // The other side must hold a card.
  Pick BestSteal(int slot) const;

 private:
  std::vector<Card> Hand(int hand) const;
  double Prospects(const std::vector<Card>& hand) const;
  Pick Best(int slot, const std::vector<Card>& candidates) const;

  CardSlots mine_;
  std::vector<Card> theirs_;
  std::vector<Card> unseen_;
  // About how many more cards the side gets to choose from for one hand.
  int choices_;
  std::array<double, 3> prospectsNow_;
};

}  // namespace server
