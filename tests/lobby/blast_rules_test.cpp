/*
 * Checks the arithmetic of the Blast rules on a small configuration built by hand. The lookups
 * take a level, room, pick or board and find the matching row, and the tests try them at the
 * edges: below the first row, past the last and with nothing there. Products and sums that would
 * overflow an int must stop at its maximum. The last test covers the text forms in which numbers
 * are stored and amounts are split.
 */
#include "lobby/blast/blast_rules.h"

#include <gmock/gmock.h>

#include <limits>

namespace lobby {
namespace {

using testing::ElementsAre;

constexpr int Most = std::numeric_limits<int>::max();

// Rows are in rising order of Level, and each applies until the next begins: level 60 uses the row
// for 51.
BlastConfig Sample() {
  BlastConfig config;
  config.RoomEarnings = {{.Room = 1, .Min = 5, .Max = 115, .Odds = 1},
                         {.Room = 2, .Min = 10, .Max = 140, .Odds = 0.11}};
  config.Multipliers = {{.Level = 1, .PickDifficultyMultiplier = 1, .PrizeMultiplier = 1},
                        {.Level = 51, .PickDifficultyMultiplier = 10, .PrizeMultiplier = 1.5},
                        {.Level = 601, .PickDifficultyMultiplier = 2000, .PrizeMultiplier = 200}};
  config.Prizes = {{.Level = 1, .BoardsPrizes = {{50'000, 10'000, 5'000}, {800'000, 160'000}}}};
  config.NeededEarnings = {30, 40, 3850};
  return config;
}

TEST(BlastRules, NeedMoreWithEveryPickAndTheLevelRow) {
  const BlastConfig config = Sample();
  struct Case {
    int level;
    int steps;
    int needed;
  };
  for (const Case& c :
       {Case{1, 0, 30}, Case{3, 1, 40}, Case{60, 1, 400},
        // Past the end of the list its last entry holds; below the first row the first applies.
        Case{1, 7, 3850}, Case{0, -1, 30},
        // 2000 x 3850 still fits; a bigger list would not, and stops at the cap.
        Case{700, 2, 7'700'000}}) {
    EXPECT_EQ(NeededEarningsFor(config, c.level, c.steps), c.needed) << c.level << " " << c.steps;
  }
  BlastConfig huge = config;
  // Times 2000 this is far beyond an int, so the result must be the cap and not a wrapped number.
  huge.NeededEarnings = {Most / 2};
  EXPECT_EQ(NeededEarningsFor(huge, 700, 0), Most);
  huge.NeededEarnings = {};
  EXPECT_THROW(NeededEarningsFor(huge, 1, 0), std::runtime_error);
}

TEST(BlastRules, EarnOnlyForStraightsAndBetterInARoomWithARow) {
  EXPECT_FALSE(EarnsBlast(HandValueNamed("Flush")));
  EXPECT_FALSE(EarnsBlast(HandValueNamed("Pair")));
  EXPECT_FALSE(EarnsBlast(HandValueNamed("no such hand")));
  EXPECT_TRUE(EarnsBlast(HandValueNamed("straight")));
  EXPECT_TRUE(EarnsBlast(HandValueNamed("ROYALFLUSH")));

  const BlastConfig config = Sample();
  // A room without a row gives an empty result, not a row of zeros.
  EXPECT_FALSE(RoomEarningsFor(config, 3, 20));
  // Level 10 is the first to get the room's own odds; level 9 still counts as a beginner.
  EXPECT_FLOAT_EQ(RoomEarningsFor(config, 2, 10)->Odds, 0.11);
  // Beginners earn half the time, whatever the room's odds.
  EXPECT_FLOAT_EQ(RoomEarningsFor(config, 1, 9)->Odds, 0.5);
  EXPECT_FLOAT_EQ(RoomEarningsFor(config, 2, 9)->Odds, 0.5);
}

TEST(BlastRules, MultiplyEarningsWithoutOverflowAndNeverPassTheNeed) {
  EXPECT_EQ(HandEarnings(100, 5), 500);
  // A multiplier of 0 leaves the earnings as they are.
  EXPECT_EQ(HandEarnings(100, 0), 100);
  EXPECT_EQ(HandEarnings(Most / 2, 5), Most);
  // 20 + 15 would be 35, so the need of 30 holds.
  EXPECT_EQ(AddedEarnings(20, 15, 30), 30);
  EXPECT_EQ(AddedEarnings(Most - 1, Most, Most), Most);
  EXPECT_EQ(AddedEarnings(5, 7, 30), 12);
}

TEST(BlastRules, PayTheBoardsPrizesTimesTheRowsMultiplier) {
  const BlastConfig config = Sample();
  EXPECT_THAT(BoardPrizes(config, 1, 0), ElementsAre(50'000, 10'000, 5'000));
  // Boards count from 0, so this is the second: 800,000 x 1.5 and 160,000 x 1.5.
  EXPECT_THAT(BoardPrizes(config, 51, 1), ElementsAre(1'200'000, 240'000));
  EXPECT_THAT(BoardPrizes(config, 700, 1), ElementsAre(160'000'000, 32'000'000));
  EXPECT_THROW(BoardPrizes(config, 1, 2), std::out_of_range);
  // As configured, before the multiplier.
  EXPECT_EQ(UltimatePrize(config, 700), 800'000);
}

TEST(BlastRules, ReadWhatTheyStore) {
  EXPECT_THAT(ReadNumbers(""), ElementsAre());
  EXPECT_THAT(ReadNumbers(JoinNumbers({3, 0, 26})), ElementsAre(3, 0, 26));
  EXPECT_ANY_THROW(ReadNumbers("3,,x"));
  using Split = std::pair<std::string, std::string>;
  EXPECT_EQ(SplitUnit("2.5K"), Split("2.5", "K"));
  EXPECT_EQ(SplitUnit("5K"), Split("5", "K"));
  EXPECT_EQ(SplitUnit("500"), Split("500", ""));
}

}  // namespace
}  // namespace lobby
