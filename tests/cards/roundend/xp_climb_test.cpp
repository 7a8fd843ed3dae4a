/*
 * Runs the experience bar's climb in steps of a hundredth of a second and checks how long it
 * takes, where it stops and how often it reports an arrival.
 */
#include "cards/roundend/xp_climb.h"

#include <gtest/gtest.h>

namespace cards {
namespace {

TEST(XpClimb, FillsLevelByLevelAndWaitsAtAMilestone) {
  struct Case {
    int newLevel;
    bool isMilestone;
    double finalFill;
    double seconds;
    int shownLevel;
    double shownFill;
    int arrivals;
  };
  // The bar fills 0.5 a second: 0.7 to finish level 3, all of level 4 and 0.25 of level 5 take 1.4
  // + 2 + 0.5 = 3.9 seconds. A milestone stops it full at level 4.
  for (const Case& want : {Case{3, false, 0.8, 1.0, 3, 0.8, 0}, Case{3, false, 1, 1.4, 3, 1, 0},
                           Case{5, false, 0.25, 3.9, 5, 0.25, 1}, Case{5, true, 0.25, 3.4, 4, 1, 1}}) {
    SCOPED_TRACE(want.seconds);
    XpClimb climb{.CurLevel = 3,
                  .NewLevel = want.newLevel,
                  .CurrentFillAmount = 0.3,
                  .FinalFillAmount = want.finalFill,
                  .IsMilestone = want.isMilestone,
                  .IsIncExp = true};
    double seconds = 0;
    int arrivals = 0;
    for (; climb.IsIncExp && seconds < 10; seconds += 0.01) arrivals += climb.Advance(0.01);

    EXPECT_NEAR(seconds, want.seconds, 0.05);
    EXPECT_EQ(climb.CurLevel, want.shownLevel);
    EXPECT_DOUBLE_EQ(climb.CurrentFillAmount, want.shownFill);
    EXPECT_EQ(arrivals, want.arrivals);
  }
}

}  // namespace
}  // namespace cards
