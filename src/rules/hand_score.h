// The ranking of three-card poker hands, in which a straight beats a flush.
#pragma once

#include <array>
#include <compare>
#include <string_view>

#include "rules/card.h"

namespace rules {

enum class HandValues { None, HighCard, Pair, Flush, Straight, ThreeOfAKind, StraightFlush, RoyalFlush };

// "HighCard", "Pair" and so on.
std::string_view HandValueName(HandValues value);

struct HandScore {
  HandValues value = HandValues::None;
  // The suit of a flush of any kind, else None. It never breaks a tie.
  Shape shape = Shape::None;
  // Tie-break values, most significant first; 0 where the strength does not use one.
  int subValue1 = 0;
  int subValue2 = 0;
  int subValue3 = 0;

  std::weak_ordering operator<=>(const HandScore& other) const;
  bool operator==(const HandScore& other) const { return (*this <=> other) == 0; }
};

using ThreeCards = std::array<CardFullValue, 3>;

bool IsFlush(const ThreeCards& cards);
// The ace plays high or low.
bool IsStraight(const ThreeCards& cards);
HandScore ScoreHand(const ThreeCards& cards);
// -1 when `a` is the weaker hand, 1 when it is the stronger, 0 for a tie.
int CompareHands(const HandScore& a, const HandScore& b);

}  // namespace rules
