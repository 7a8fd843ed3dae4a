/*
 * Collects the cards in the Wildo's hand and suggests the value that goes best with them. The
 * choice depends on how many ordinary cards are left once special ones are dropped: none, one or
 * two.
 */
#include "cards/table/wildo_helper.h"

#include "cards/table/card.h"
#include "cards/table/slot.h"

namespace cards::WildoHelper {
namespace {

constexpr int DefaultResult = 8;

}  // namespace

int FindBestOption(int slot) {
  // Whole division finds the hand's first slot: with three slots to a hand, slot 7 gives 6.
  const int first = slot / SlotsInHand * SlotsInHand;
  std::vector<CardFullValue> cards;
  for (int number = first; number < first + SlotsInHand; ++number) {
    if (const Ref<Card> card = Slot::CardIn(Slot::OfPlayer(number))) cards.push_back(card->FullValue());
  }
  return BestValueBeside(std::move(cards));
}

int BestValueBeside(std::vector<CardFullValue> others) {
  std::erase_if(others, [](CardFullValue card) { return card.IsSpecial(); });
  if (others.empty()) return DefaultResult;
  const CardFullValue first = others[0];
  // A lone card gets a neighbour for a straight: a 7 suggests 8, while king and ace, with little
  // or no room above, suggest the value below.
  if (others.size() == 1) return first.value >= CardValue::King ? first.value - 1 : first.value + 1;
  return first.value > others[1].value ? CalculateBestHand(first, others[1])
                                       : CalculateBestHand(others[1], first);
}

// Expects the higher value first, as the differences below are not meant to be negative.
int CalculateBestHand(CardFullValue highCard, CardFullValue lowCard) {
  const int high = highCard.value;
  const int low = lowCard.value;
  const bool hasAce = high == CardValue::Ace;
  // The ace also counts low: with a 2 it needs the 3, with a 3 the 2.
  if (hasAce && low <= 3) return low == 2 ? 3 : 2;
  // Fills the gap: 9 and 7 give 8.
  if (high - low == 2) return low + 1;
  // Extends upwards, 9 and 8 giving 10; above an ace there is nothing, so ace and king take the
  // queen.
  if (high - low == 1) return hasAce ? CardValue::Queen : high + 1;
  // A pair becomes three of a kind.
  if (high == low) return high;
  // No straight is in reach: a flush with an ace, or else a pair.
  return highCard.shape == lowCard.shape ? CardValue::Ace : high;
}

}  // namespace cards::WildoHelper
