// What a Blast pick may pay: the arithmetic that the client and the stand-in must agree on.
#pragma once

#include <cstdint>
#include <vector>

namespace rules {

// Clamped into what a 32-bit field holds, for amounts that were worked out in 64 bits.
int CapToInt32(int64_t value);

// A configured prize times the level row's multiplier, rounded down and capped. The multiplier is read as
// the client keeps it, a float, so that both sides round alike.
int BlastPrizeAmount(int configured, float multiplier);

// Of rows in ascending order of their levels: the last whose level is at most `level`. Below the first
// row the first applies, so a configuration that starts above level 1 still serves every player.
// -1 when there are no rows.
int LevelRowIndex(const std::vector<int>& levels, int level);

}  // namespace rules
