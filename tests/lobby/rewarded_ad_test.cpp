// The allowance of rewarded videos: five in any ten minutes, by the device's clock.
#include <gmock/gmock.h>

#include "lobby/ads/rewarded_ad.h"

namespace lobby {
namespace {

TEST(RewardedAd, FiveViewsBlockTheButtonUntilTenMinutesAfterTheOldest) {
  const DateTime now(2026, 12, 26, 12, 0, 0);
  const auto viewsFrom = [&](double oldestMinutesAgo, int count) {
    std::deque<DateTime> views;
    for (int i = 0; i < count; ++i) views.push_back(now.AddMinutes(-oldestMinutesAgo + i * 0.5));
    return views;
  };
  struct Case {
    double oldestMinutesAgo;
    int count;
    bool mayWatch;
  };
  for (const auto& [oldest, count, mayWatch] : {
           Case{0, 0, true},
           Case{1, 4, true},
           Case{9, 5, false},
           Case{10 + 1.0 / 60, 5, true},
           // A clock set back leaves the stored times in the future.
           Case{-30, 5, false},
       }) {
    EXPECT_EQ(MayWatchVideo(viewsFrom(oldest, count), now), mayWatch) << oldest << " " << count;
  }
}

}  // namespace
}  // namespace lobby
