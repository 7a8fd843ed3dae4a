// Prizes that are won in passing, in both games: chips on squares, presents, and the contents of chests.
#pragma once

#include "server/games/ledger.h"

namespace server {

// Each is an array of {"type", "number", "reward"}, with the types "chips", "boosts" and "cards".
Json ChipsPrize(Chips amount);
Json FillChest(RandomSource& random, const Ticket& ticket, const std::set<int>& ownedCards);

// Also pays the album's prize with the card that completes it.
void CreditPrizes(Account& account, const Room& room, const Json& prizes);

// The room's payout, or a spin of its wheel; before the bet multiplier.
Chips DrawGamePrize(RandomSource& random, const Room& room);

}  // namespace server
