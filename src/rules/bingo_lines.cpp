/*
 * Builds the twelve lines at compile time as lists of square indices, which the functions then
 * check against a card's marks.
 */
#include "rules/bingo_lines.h"

namespace rules {
namespace {

constexpr BingoLine LineFrom(int first, int step) {
  // LineFrom(4, 4) gives 4, 8, 12, 16 and 20, the rising diagonal.
  return {first, first + step, first + 2 * step, first + 3 * step, first + 4 * step};
}

constexpr std::array<BingoLine, 12> Lines = {
    LineFrom(0, 1), LineFrom(5, 1), LineFrom(10, 1), LineFrom(15, 1), LineFrom(20, 1), LineFrom(0, 5),
    LineFrom(1, 5), LineFrom(2, 5), LineFrom(3, 5),  LineFrom(4, 5),  LineFrom(0, 6),  LineFrom(4, 4)};

}  // namespace

const std::array<BingoLine, 12>& BingoLines() { return Lines; }

int MarksInLine(const BingoMarks& marks, const BingoLine& line) {
  int count = 0;
  for (const int square : line) count += marks[square] ? 1 : 0;
  return count;
}

// With several lines complete, the first in the table's order is returned, so columns come before
// rows.
std::optional<BingoLine> CompletedLine(const BingoMarks& marks) {
  for (const BingoLine& line : Lines) {
    if (MarksInLine(marks, line) == BingoSide) return line;
  }
  return std::nullopt;
}

}  // namespace rules
