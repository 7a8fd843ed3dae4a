/*
 * Sorts the three values, then tries the kinds of hand from the strongest down, so that the first
 * match is the best. The result compares by kind and then by its tie-break values.
 */
#include "rules/hand_score.h"

#include <algorithm>
#include <tuple>

namespace rules {
namespace {

struct SortedValues {
  int low, middle, high;

  explicit SortedValues(const ThreeCards& cards)
      : low(std::min(cards[0].value, std::min(cards[1].value, cards[2].value))),
        high(std::max(cards[0].value, std::max(cards[1].value, cards[2].value))) {
    // Holds for equal values too: 5, 9 and 5 give 19 - 5 - 9 = 5.
    middle = cards[0].value + cards[1].value + cards[2].value - low - high;
  }

  bool IsAceLowRun() const { return low == 2 && middle == 3 && high == CardValue::Ace; }
  bool IsRun() const { return (low + 1 == middle && middle + 1 == high) || IsAceLowRun(); }
  // Ace, 2, 3 counts as 3 high, which puts it below 2, 3, 4.
  int TopOfRun() const { return IsAceLowRun() ? 3 : high; }
};

}  // namespace

std::string_view HandValueName(HandValues value) {
  // Must keep the order of HandValues, whose numbers serve as the index.
  static constexpr std::array<std::string_view, 8> Names = {
      "None", "HighCard", "Pair", "Flush", "Straight", "ThreeOfAKind", "StraightFlush", "RoyalFlush"};
  const auto index = static_cast<size_t>(value);
  return index < Names.size() ? Names[index] : Names[0];
}

// Kinds compare by their place in the enum, so reordering it changes the ranking. The shape is
// left out, which makes equal flushes of different suits a tie.
std::weak_ordering HandScore::operator<=>(const HandScore& other) const {
  return std::tie(value, subValue1, subValue2, subValue3) <=>
         std::tie(other.value, other.subValue1, other.subValue2, other.subValue3);
}

bool IsFlush(const ThreeCards& cards) {
  return cards[0].shape == cards[1].shape && cards[1].shape == cards[2].shape;
}

bool IsStraight(const ThreeCards& cards) { return SortedValues(cards).IsRun(); }

HandScore ScoreHand(const ThreeCards& cards) {
  const SortedValues values(cards);
  const bool isFlush = IsFlush(cards);
  const Shape suit = cards[0].shape;

  if (values.IsRun() && isFlush) {
    // Queen, king, ace of one suit. Ace, 2, 3 has 3 as its top and stays a straight flush.
    if (values.TopOfRun() == CardValue::Ace) return {HandValues::RoyalFlush, suit};
    return {HandValues::StraightFlush, suit, values.TopOfRun()};
  }
  // Must precede the pair tests, which three equal values would also pass.
  if (values.low == values.high) return {HandValues::ThreeOfAKind, Shape::None, values.high};
  if (values.IsRun()) return {HandValues::Straight, Shape::None, values.TopOfRun()};
  // Ahead of the pairs: a Wildo can put two equal cards into one suit.
  if (isFlush) return {HandValues::Flush, suit, values.high, values.middle, values.low};
  // The pair's value goes before the odd card's: 4, 9, 9 scores 9 then 4, and beats 8, 8, ace.
  if (values.low == values.middle) return {HandValues::Pair, Shape::None, values.low, values.high};
  if (values.middle == values.high) return {HandValues::Pair, Shape::None, values.high, values.low};
  return {HandValues::HighCard, Shape::None, values.high, values.middle, values.low};
}

int CompareHands(const HandScore& a, const HandScore& b) {
  const std::weak_ordering order = a <=> b;
  if (std::is_eq(order)) return 0;
  return std::is_lt(order) ? -1 : 1;
}

}  // namespace rules
