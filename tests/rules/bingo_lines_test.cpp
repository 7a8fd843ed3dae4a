/*
 * Marks five squares on an otherwise empty card and checks whether they are found as a line.
 */
#include "rules/bingo_lines.h"

#include <gmock/gmock.h>

namespace rules {
namespace {

BingoMarks Marked(const BingoLine& squares) {
  BingoMarks marks{};
  for (const int square : squares) marks[square] = true;
  return marks;
}

TEST(BingoLines, FindsColumnsRowsAndBothDiagonals) {
  for (const BingoLine& line : {BingoLine{20, 21, 22, 23, 24}, BingoLine{3, 8, 13, 18, 23},
                                BingoLine{0, 6, 12, 18, 24}, BingoLine{4, 8, 12, 16, 20}}) {
    EXPECT_EQ(CompletedLine(Marked(line)), line);
  }
}

TEST(BingoLines, DoNotWrapAroundTheCard) {
  // Squares 3 to 7 follow each other by number but cross from one column into the next. Steps of 4
  // make a diagonal only from 4.
  EXPECT_EQ(CompletedLine(Marked({3, 4, 5, 6, 7})), std::nullopt);
  EXPECT_EQ(CompletedLine(Marked({0, 4, 8, 12, 16})), std::nullopt);
}

}  // namespace
}  // namespace rules
