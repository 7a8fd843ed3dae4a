/*
 * Checks the rules that turn a room's settings into medals, offered bets, a starting bet and a top
 * prize. They are plain functions of their arguments, so the cases need no scene or server and sit
 * mostly on the borders where a result changes.
 */
#include "cards/rooms/room_rules.h"

#include <gmock/gmock.h>

namespace cards {
namespace {

using testing::ElementsAre;

// With 5 wins the threshold 3 is passed: one ring, 5 - 3 = 2 wins into a step of 8 - 3 = 5. Past
// the last threshold the step is 0, while the wins go on counting.
TEST(RoomRules, CountsMedalsAndTheStepToTheNext) {
  const std::vector thresholds{0, 3, 8};
  struct Case {
    int wins, rings, inStep, step;
  };
  for (const Case c :
       {Case{0, 0, 0, 3}, {2, 0, 2, 3}, {3, 1, 0, 5}, {5, 1, 2, 5}, {8, 2, 0, 0}, {20, 2, 12, 0}}) {
    SCOPED_TRACE(c.wins);
    EXPECT_EQ(RingsFor(thresholds, c.wins), c.rings);
    EXPECT_EQ(WinsInStep(thresholds, c.rings, c.wins), c.inStep);
    EXPECT_EQ(WinsOfStep(thresholds, c.rings), c.step);
  }
  EXPECT_EQ(WinsOfStep({-1}, 0), -1);
  EXPECT_EQ(WinsOfStep({}, 0), -1);
  // A stored count from a time when the room had more medals.
  EXPECT_EQ(WinsOfStep(thresholds, 7), 0);
  EXPECT_EQ(WinsInStep(thresholds, 7, 9), 1);
}

TEST(RoomRules, OffersTheLastRowThatStartsBelowTheLevel) {
  const std::vector<BetRange> rising{{0, {1}}, {5, {1, 2}}, {10, {1, 2, 5}}};
  EXPECT_THAT(OfferedBets(rising, 5), ElementsAre(1));
  EXPECT_THAT(OfferedBets(rising, 6), ElementsAre(1, 2));
  EXPECT_THAT(OfferedBets(rising, 11), ElementsAre(1, 2, 5));
  // The rows are out of order here. The first row's bet is expected, although the last row starts
  // below level 7.
  EXPECT_THAT(OfferedBets({{9, {3}}, {10, {4}}, {5, {5}}}, 7), ElementsAre(3));
  EXPECT_THAT(OfferedBets({}, 7), ElementsAre(1));
  EXPECT_THAT(OfferedBets({{0, {}}}, 7), ElementsAre(1));
}

TEST(RoomRules, StartsOnTheHighestBetWithinAThirdOfTheBalance) {
  // A bet fits if three times its cost is within the balance: 2 * 1000 * 3 = 6000 fits exactly,
  // 5999 does not. With 2000 not even the lowest fits, and index 0 is still given.
  for (const auto& [balance, index] : {std::pair{7000, 1}, {6000, 1}, {5999, 0}, {2000, 0}, {30000, 3}}) {
    EXPECT_EQ(StartingBetIndex({1, 2, 5, 10}, 1000, balance), index) << balance;
  }
}

TEST(RoomRules, TheWheelsTopPrizeMayExceed32Bits) {
  PokerRoomConfig room;
  room.Payout = 900;
  room.RandomPrizeAmounts = {500, 2'000'000'000, 1000};
  EXPECT_EQ(TopPrize(room, 3), 2700);
  room.IsRandomPrize = true;
  EXPECT_EQ(TopPrize(room, 10), 20'000'000'000.0);
}

}  // namespace
}  // namespace cards
