/*
 * Sums a game's prizes, with those from squares kept apart from those in chests, because the popup
 * shows the first at once and the second as chests open. ReplaceBadPrizes has to run before
 * SumBonuses, or the totals would count prizes that no chest shows.
 */
#include "bingo/roundend/bonus_totals.h"

#include "bingo/album/room_album.h"

namespace bingo {

namespace {

bool CanBeShown(const SingleBonus& prize, const RoomConfig& room) {
  if (prize.type == PrizeTypes::Cards) return RoomAlbum::HasCard(room, prize.number);
  return prize.type == PrizeTypes::Chips || prize.type == PrizeTypes::Boosts;
}

// Other types add nothing here, and ReplaceBadPrizes leaves squares as they are.
void AddSquarePrize(BonusTotals& totals, const SingleBonus& prize) {
  if (prize.type == PrizeTypes::Chips) totals.squareChips += prize.reward;
  if (prize.type == PrizeTypes::Boosts) totals.squareBoosts += prize.number;
}

void AddChestPrize(BonusTotals& totals, const SingleBonus& prize, const std::vector<int>& ownedCards) {
  // Chips count whatever the type, so a card already owned still brings its reward. If card 7 is
  // new and comes twice, both rewards are added but newCards gets 7 once.
  totals.chestRewards += prize.reward;
  if (prize.type == PrizeTypes::Boosts) totals.chestBoosts += prize.number;

  const bool isNewCard = prize.type == PrizeTypes::Cards && !RoomAlbum::IsAmong(ownedCards, prize.number) &&
                         !RoomAlbum::IsAmong(totals.newCards, prize.number);
  if (isNewCard) totals.newCards.push_back(prize.number);
}

}  // namespace

bool IsChest(const BingoSquareBonusModel& bonus) { return bonus.bonusType == "chest"; }

BonusTotals SumBonuses(const std::vector<BingoSquareBonusModel>& bonuses,
                       const std::vector<int>& ownedCards) {
  BonusTotals totals;
  for (const BingoSquareBonusModel& bonus : bonuses) {
    for (const SingleBonus& prize : bonus.data) {
      if (IsChest(bonus)) {
        AddChestPrize(totals, prize, ownedCards);
      } else {
        AddSquarePrize(totals, prize);
      }
    }
  }
  return totals;
}

std::vector<SingleBonus> ReplaceBadPrizes(std::vector<BingoSquareBonusModel>& bonuses,
                                          const RoomConfig& room) {
  std::vector<SingleBonus> replaced;
  for (BingoSquareBonusModel& bonus : bonuses) {
    if (!IsChest(bonus)) continue;
    for (SingleBonus& prize : bonus.data) {
      if (CanBeShown(prize, room)) continue;
      replaced.push_back(prize);
      // Only the chips are carried over; the card or boost number is dropped, which is why the
      // original is saved first.
      prize = {.type = PrizeTypes::Chips, .reward = prize.reward};
    }
  }
  return replaced;
}

// With 20 cards needed, 21 owned and 3 new, there were 18 before, so the new ones opened the room.
// With 25 owned there were already 22, and the answer is false, as it is for no new cards.
bool IsOpenedByNewCards(const RoomConfig& room, int ownedCards, int newCards) {
  return ownedCards >= room.MinNumOfCards && ownedCards - newCards < room.MinNumOfCards;
}

}  // namespace bingo
