// The arithmetic of a game's square bonuses and chests.
#pragma once

#include "bingo/prelude.h"
#include "core/config/room_config.h"
#include "core/events/game_events.h"

namespace bingo {

// The chest's animator has a bool of each name.
namespace PrizeTypes {
inline constexpr auto Chips = "chips";
inline constexpr auto Boosts = "boosts";
inline constexpr auto Cards = "cards";
}  // namespace PrizeTypes

struct BonusTotals {
  int64_t squareChips = 0;
  int squareBoosts = 0;
  int64_t chestRewards = 0;
  int chestBoosts = 0;
  // In the order in which they were won, each once.
  std::vector<int> newCards;
};

bool IsChest(const BingoSquareBonusModel& bonus);
BonusTotals SumBonuses(const std::vector<BingoSquareBonusModel>& bonuses, const std::vector<int>& ownedCards);

// Turns each chest prize that cannot be shown (a card that the album lacks, an unknown type) into its
// chips, and gives back what those prizes were.
std::vector<SingleBonus> ReplaceBadPrizes(std::vector<BingoSquareBonusModel>& bonuses,
                                          const RoomConfig& room);

// Whether the last `newCards` of the `ownedCards` were the ones that opened the room.
bool IsOpenedByNewCards(const RoomConfig& room, int ownedCards, int newCards);

}  // namespace bingo
