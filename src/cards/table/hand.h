// One three-card hand on the table and its strength.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "cards/prelude.h"
#include "rules/hand_score.h"

namespace cards {

class Card;

class Hand {
 public:
  // An empty hand, numbered 1 to 3.
  explicit Hand(int handNum) : handNumber(handNum) {}
  // A hand without cards, as the server scored it.
  explicit Hand(const HandScore& score) : score_(score) {}
  Hand(int value, int shape, int subValue1, int subValue2, int subValue3);

  // Negative when `x` is the weaker. A full hand that has no score yet is scored first.
  static int Compare(Hand& x, Hand& y);

  // Positions are 0 to 2. Gives the strength once the hand is full, else None.
  HandValues AddCard(const Ref<Node>& card, int handCardNum);
  void RemoveCard(const Ref<Card>& card);
  bool HandFull() const;
  void CalcHandValue();
  void ResetHandValue() { score_ = {}; }
  void ResetHand();

  HandValues HandValue() const { return score_.value; }
  // With the suit of a flush and the tie-break values.
  const HandScore& Score() const { return score_; }

  void SetIsHuman(bool human) { isHuman = human; }
  // With an `expected` strength it scores the hand again first.
  void PrintValueForDebug(std::string_view expected = "");

  // In the order in which they were added.
  std::vector<Ref<Node>> AllCards;
  int handNumber = 0;

 private:
  std::array<Ref<Card>, 3> cards_;
  HandScore score_;
  bool isHuman = true;
};

}  // namespace cards
