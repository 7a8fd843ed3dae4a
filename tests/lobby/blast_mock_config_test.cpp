// The sample of the Blast configuration reads by the configuration's own rules.
#include <gmock/gmock.h>

#include "lobby/devtools/blast_mock_config.h"

namespace lobby {
namespace {

TEST(BlastMockConfig, TheSampleHoldsEverySectionOfTheConfiguration) {
  const BlastConfig config = BlastMockConfig::GetMockData();
  // ASSERT stops the test here if the size is wrong, so front and back are never called on an
  // empty list.
  ASSERT_EQ(config.NeededEarnings.size(), 105);
  EXPECT_EQ(config.NeededEarnings.front(), 30);
  EXPECT_EQ(config.NeededEarnings.back(), 3850);
  // Equal neighbours pass; only a step down fails.
  EXPECT_TRUE(std::ranges::is_sorted(config.NeededEarnings));
  EXPECT_THAT(config.NeededEarningsStops, testing::ElementsAre(0, 13, 28, 48));
  EXPECT_THAT(config.ExtraTurns, testing::ElementsAre(3, 3, 3, 3));
  ASSERT_EQ(config.Multipliers.size(), 13);
  EXPECT_EQ(config.Multipliers.back().Level, 601);
  EXPECT_EQ(config.RoomEarnings.size(), 12);
  // Guards the call to front below in the same way.
  ASSERT_EQ(config.Prizes.size(), 2);
  EXPECT_THAT(config.Prizes.front().BoardsPrizes.back(),
              testing::ElementsAre(800000, 160000, 160000, 80000, 80000));
}

}  // namespace
}  // namespace lobby
