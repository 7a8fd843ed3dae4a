#include "cards/table/table_rules.h"

#include <gtest/gtest.h>

namespace cards {
namespace {

TEST(TableRules, TheResultIsSeenFromP1AndADrawGoesByItsTieBreaker) {
  struct Case {
    const char* p1;
    int result;
    const char* tieWinner;
    bool isWon;
  };
  for (const Case& c :
       {Case{"me", 2, nullptr, true}, Case{"me", -2, nullptr, false}, Case{"other", -2, nullptr, true},
        Case{"other", 1, nullptr, false}, Case{"other", 0, "me", true}, Case{"me", 0, "other", false},
        Case{"other", 0, nullptr, false}}) {
    GameEndedEvent ended{.p1 = c.p1, .result = c.result};
    if (c.tieWinner) ended.tieBreaker = TieBreaker{.winner = c.tieWinner};
    EXPECT_EQ(HasWonRound(ended, "me"), c.isWon) << c.p1 << " " << c.result;
  }
}

TEST(TableRules, NamesTheRound) {
  EXPECT_EQ(RoundTitle(1, 1), "HEADS UP");
  EXPECT_EQ(RoundTitle(2, 3), "ROUND 2");
  EXPECT_EQ(RoundTitle(3, 3), "FINAL ROUND");
}

}  // namespace
}  // namespace cards
