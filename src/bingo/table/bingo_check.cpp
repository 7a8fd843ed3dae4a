/*
 * Builds an index of lines by square once, so that a query looks only at the lines through the
 * asked square, which it counts as marked whatever marks says.
 */
#include "bingo/table/bingo_check.h"

#include <algorithm>

namespace bingo {

BingoCheck::BingoCheck() {
  for (int line = 0; line < std::ssize(BingoLines()); ++line) {
    for (const int square : BingoLines()[line]) BingoLinesPerSquare[square].push_back(line);
  }
}

bool BingoCheck::IsBingo(int square, const BingoMarks& marks) const {
  // A square outside the card throws here, because at checks its range.
  return std::ranges::any_of(BingoLinesPerSquare.at(square), [&](int line) {
    return std::ranges::all_of(BingoLines()[line],
                               [&](int other) { return other == square || marks[other]; });
  });
}

BingoMarks BingoCheck::MarksOf(const BingoSquares& squares) {
  BingoMarks marks{};
  for (int index = 0; index < BingoSquareCount; ++index) marks[index] = squares.at(index)->IsMarked;
  return marks;
}

}  // namespace bingo
