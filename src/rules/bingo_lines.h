// The geometry of a Bingo card: its squares, its twelve lines and the numbers of its columns.
#pragma once

#include <array>
#include <optional>

namespace rules {

// Squares 5k to 5k + 4 are column k, from the top.
constexpr int BingoSide = 5;
constexpr int BingoSquareCount = BingoSide * BingoSide;
constexpr int FreeSquare = 12;
// Column k holds numbers from 15k + 1 to 15k + 15.
constexpr int NumbersPerColumn = 15;
constexpr int HighestBall = BingoSide * NumbersPerColumn;

using BingoLine = std::array<int, BingoSide>;
using BingoMarks = std::array<bool, BingoSquareCount>;

// The five columns, the five rows, then the two diagonals.
const std::array<BingoLine, 12>& BingoLines();
int MarksInLine(const BingoMarks& marks, const BingoLine& line);
std::optional<BingoLine> CompletedLine(const BingoMarks& marks);

}  // namespace rules
