/*
 * Checks that prizes are rounded down and capped to 32 bits, and that a level finds its row in a
 * rising list of first levels.
 */
#include "rules/blast_prizes.h"

#include <gmock/gmock.h>

#include <limits>

namespace rules {
namespace {

constexpr int Most = std::numeric_limits<int>::max();

TEST(BlastPrizes, RoundDownAndStopAtWhatA32BitFieldHolds) {
  EXPECT_EQ(BlastPrizeAmount(5'000, 1.5), 7'500);
  // The product is 499.5, and the half is dropped.
  EXPECT_EQ(BlastPrizeAmount(333, 1.5), 499);
  EXPECT_EQ(BlastPrizeAmount(800'000, 200), 160'000'000);
  EXPECT_EQ(BlastPrizeAmount(800'000'000, 200), Most);
  EXPECT_EQ(CapToInt32(int64_t{Most} * 3), Most);
  EXPECT_EQ(CapToInt32(-int64_t{Most} * 3), std::numeric_limits<int>::min());
}

TEST(BlastPrizes, TakeTheLastRowAtOrBelowTheLevel) {
  const std::vector<int> levels = {1, 51, 101, 601};
  struct Case {
    int level;
    int row;
  };
  for (const Case& c :
       {Case{1, 0}, Case{50, 0}, Case{51, 1}, Case{600, 2}, Case{601, 3}, Case{700, 3}, Case{0, 0}}) {
    EXPECT_EQ(LevelRowIndex(levels, c.level), c.row) << c.level;
  }
  // Level 0 still gets the first row, so -1 means that there are no rows.
  EXPECT_EQ(LevelRowIndex({}, 5), -1);
}

}  // namespace
}  // namespace rules
