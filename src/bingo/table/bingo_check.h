// Tells whether marking a square would complete one of a card's twelve lines.
#pragma once

#include <array>
#include <vector>

#include "bingo/table/bingo_square.h"
#include "rules/bingo_lines.h"

namespace bingo {

class BingoCheck {
 public:
  BingoCheck();

  // The square itself need not be marked.
  bool IsBingo(int square, const BingoMarks& marks) const;
  bool IsBingo(int square, const BingoSquares& squares) const { return IsBingo(square, MarksOf(squares)); }
  static BingoMarks MarksOf(const BingoSquares& squares);

 private:
  // For each square, the indexes of the lines through it.
  std::array<std::vector<int>, BingoSquareCount> BingoLinesPerSquare;
};

}  // namespace bingo
