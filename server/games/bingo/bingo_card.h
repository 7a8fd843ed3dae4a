// Dealing a Bingo card, and judging what a ball is worth to it.
#pragma once

#include <optional>
#include <vector>

#include "server/games/table_view.h"

namespace server {

// With chips on some squares, and chests if wanted. It shares no number with `apartFrom`.
BingoCard DealBingoCard(RandomSource& random, bool hasChests, const BingoCard& apartFrom = {});

// The unmarked square that the ball would mark.
std::optional<int> SquareFor(const BingoCard& card, int ball);
// Up to `count` unmarked squares in random order; with `isBare`, only those that hold no chip or chest.
std::vector<int> DrawOpenSquares(RandomSource& random, const BingoCard& card, int count, bool isBare);

bool CompletesLine(const BingoCard& card, int ball);
// What is left of the tray after a take: the oldest other ball leaves too.
std::vector<int> TrayAfterTake(std::vector<int> tray, int slot);
// What the take brings, less what it leaves for the other side.
double WorthOfTake(const BingoCard& mine, const BingoCard& theirs, const std::vector<int>& tray, int slot);

}  // namespace server
