/*
 * Works out medals, bets and prizes from a room's configuration and the values passed in, without
 * keeping any state. A ring count doubles as an index into the thresholds, entry 0 being the start
 * of the first step.
 */
#include "cards/rooms/room_rules.h"

#include <algorithm>

namespace cards {

int RingsFor(const std::vector<int>& thresholds, int wins) {
  int rings = 0;
  for (int index = 0; index < std::ssize(thresholds); ++index) {
    // The last threshold reached decides: {0, 3, 8} with 5 wins gives 1.
    if (wins >= thresholds[index]) rings = index;
  }
  return rings;
}

int WinsOfStep(const std::vector<int>& thresholds, int rings) {
  if (thresholds.empty() || thresholds.front() == -1) return -1;
  rings = std::max(rings, 0);
  return rings >= std::ssize(thresholds) - 1 ? 0 : thresholds[rings + 1] - thresholds[rings];
}

int WinsInStep(const std::vector<int>& thresholds, int rings, int wins) {
  if (thresholds.empty()) return wins;
  return wins - thresholds[std::clamp(rings, 0, static_cast<int>(thresholds.size()) - 1)];
}

std::vector<int> OfferedBets(const std::vector<BetRange>& ranges, int level) {
  if (ranges.empty()) return {1};
  // The search skips the first row, so there is a row before its result. With rows from 1, 10 and
  // 20, level 10 still gets the first and level 11 the second.
  const auto firstClosed = std::find_if(ranges.begin() + 1, ranges.end(),
                                        [level](const BetRange& row) { return row.FromLevel >= level; });
  const std::vector<int>& bets = std::prev(firstClosed)->BetMultipliers;
  return bets.empty() ? std::vector{1} : bets;
}

int StartingBetIndex(const std::vector<int>& bets, double buyIn, double balance) {
  // For bets {1, 2, 5}, buy-in 100 and balance 900, the limit is 300; 5 is the first too dear, so
  // index 1 is returned.
  const auto firstTooDear = std::ranges::find_if(bets, [&](int bet) { return balance / 3 < buyIn * bet; });
  return std::max(0, static_cast<int>(firstTooDear - bets.begin()) - 1);
}

double TopPrize(const RoomConfig& config, int betMultiplier) {
  if (!config.IsRandomPrize || config.RandomPrizeAmounts.empty()) return config.Payout * betMultiplier;
  const int64_t MaxRandomPrize = std::ranges::max(config.RandomPrizeAmounts);
  return static_cast<double>(MaxRandomPrize * betMultiplier);
}

}  // namespace cards
