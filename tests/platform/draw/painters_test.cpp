#include "platform/draw/painters.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace platform {
namespace {

// Every pixel of every area is painted once, by one band, whether the frame is small or large, on any number
// of threads.
TEST(Painters, PaintEachPixelOfTheAreasOnce) {
  const std::vector<std::vector<PixelRect>> frames = {
      {{10, 10, 40, 30}},
      {{0, 0, 1366, 777}},
      {{0, 0, 700, 400}, {700, 0, 1366, 17}, {900, 500, 1366, 777}, {5, 760, 6, 777}}};
  for (const int threads : {1, 2, Painters::MostThreads}) {
    Painters painters(threads);
    for (const std::vector<PixelRect>& areas : frames) {
      std::vector<int> painted(1366 * 777);
      painters.PaintInBands(areas, [&](const PixelRect& area, const Rows& rows) {
        ASSERT_LT(rows.top, rows.bottom);
        for (int y = std::max(area.top, rows.top); y < std::min(area.bottom, rows.bottom); ++y) {
          for (int x = area.left; x < area.right; ++x) ++painted[y * 1366 + x];
        }
      });
      int pixels = 0;
      for (const PixelRect& area : areas) pixels += area.Width() * area.Height();
      EXPECT_EQ(std::ranges::count(painted, 1), pixels) << threads << " threads";
      EXPECT_EQ(std::ranges::count_if(painted, [](int times) { return times > 1; }), 0);
    }
  }
}

TEST(Painters, ThrowWhatACallThrewOnceAllHaveEndedAndGoOn) {
  Painters painters(4);
  std::vector<int> called(64);
  EXPECT_THROW(painters.Run(64,
                            [&](int index) {
                              ++called[index];
                              if (index % 16 == 3) throw std::runtime_error("no memory");
                            }),
               std::runtime_error);
  EXPECT_THAT(called, testing::Each(1));
  int sum = 0;
  std::mutex mutex;
  painters.Run(10, [&](int index) {
    const std::lock_guard lock(mutex);
    sum += index;
  });
  EXPECT_EQ(sum, 45);
}

}  // namespace
}  // namespace platform
