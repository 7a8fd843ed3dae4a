// The arithmetic of a room: its medal steps, the bets that it offers and what they cost and pay.
#pragma once

#include <vector>

#include "cards/prelude.h"
#include "core/config/room_config.h"

namespace cards {

// `thresholds` are a room's `Rings`: the wins, in all, at which each medal is due.
int RingsFor(const std::vector<int>& thresholds, int wins);
// The width of the step to the next medal; 0 when all are won, -1 in a room without medals.
int WinsOfStep(const std::vector<int>& thresholds, int rings);
int WinsInStep(const std::vector<int>& thresholds, int rings, int wins);

// Those of the last row that starts below the level, else of the first; never empty.
std::vector<int> OfferedBets(const std::vector<BetRange>& ranges, int level);
// The highest of the leading bets that cost no more than a third of the balance, else the first.
int StartingBetIndex(const std::vector<int>& bets, double buyIn, double balance);
// The payout, or the wheel's largest prize.
double TopPrize(const RoomConfig& config, int betMultiplier);

}  // namespace cards
