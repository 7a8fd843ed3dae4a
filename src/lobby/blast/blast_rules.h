// The arithmetic and the wording of Blast, apart from any scene: rows, the bar's needs, earnings, prizes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/config/configuration.h"
#include "lobby/prelude.h"
#include "rules/hand_score.h"

namespace lobby {

// Of the player's level, by the rule of the configuration's rows. Each throws when the list is empty.
const BlastMultiplier& MultiplierRow(const BlastConfig& config, int level);
const BlastPrize& PrizeRow(const BlastConfig& config, int level);

// The earnings that the next pick needs. Past the end of the list its last entry holds.
int NeededEarningsFor(const BlastConfig& config, int level, int stepsCount);

// The row of the room, when the configuration has one; a player below level 10 wins half the time.
std::optional<RoomEarning> RoomEarningsFor(const BlastConfig& config, int room, int playerLevel);

// Straights and better; a flush ranks below a straight.
bool EarnsBlast(HandValues value);
// A hand's name as the player's hands announce it, in any letter case; None for no such name.
HandValues HandValueNamed(std::string_view name);

// A drawn earning times the room's bet multiplier.
int HandEarnings(int earning, int betMultiplier);
// Never more than needed.
int AddedEarnings(int current, int earnings, int needed);

// The prizes of a board for the player's level, its jackpot first.
std::vector<int> BoardPrizes(const BlastConfig& config, int level, int board);
// The last board's jackpot as configured, before any multiplier.
int UltimatePrize(const BlastConfig& config, int level);

// Whole numbers joined by ","; reading an empty text gives none. Reading throws for a text that is no list.
std::vector<int> ReadNumbers(std::string_view text);
std::string JoinNumbers(const std::vector<int>& numbers);

// "2.5K" as "2.5" and "K": a buy-in with its unit letter apart.
std::pair<std::string, std::string> SplitUnit(std::string_view amount);
// How far the chip after a number moves right, so that it keeps close to a shorter one.
double ChipShift(std::string_view shownNumber);

}  // namespace lobby
