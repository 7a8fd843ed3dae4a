#include "platform/draw/painters.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace platform {
namespace {

constexpr int Width = 1366;
constexpr int Height = 777;

// Every pixel of every area is painted once, by one band, whether the frame is small or large, on any number
// of threads, and however many of them it is worth.
TEST(Painters, PaintEachPixelOfTheAreasOnce) {
  const std::vector<std::vector<PixelRect>> frames = {
      {{10, 10, 40, 30}},
      {{0, 0, Width, Height}},
      {{0, 0, 700, 400}, {700, 0, Width, 17}, {900, 500, Width, Height}, {5, 760, 6, Height}, {9, 9, 9, 30}}};
  for (const int threads : {1, 2, Painters::MostThreads}) {
    Painters painters(threads);
    for (const double screenPixels : {1.0, 1e9}) {
      for (const std::vector<PixelRect>& areas : frames) {
        std::vector<int> painted(Width * Height);
        const auto paint = [&](const PixelRect& area, const Rows& rows) {
          ASSERT_LT(rows.top, rows.bottom);
          for (int y = std::max(area.top, rows.top); y < std::min(area.bottom, rows.bottom); ++y) {
            for (int x = area.left; x < area.right; ++x) ++painted[y * Width + x];
          }
        };
        painters.PaintInBands({{areas, paint}}, screenPixels);
        int pixels = 0;
        for (const PixelRect& area : areas) pixels += std::max(0, area.Width() * area.Height());
        EXPECT_EQ(std::ranges::count(painted, 1), pixels) << threads << " threads";
        EXPECT_EQ(std::ranges::count_if(painted, [](int times) { return times > 1; }), 0);
      }
    }
  }
}

// A pass finds in its rows what the passes before it painted there, though the areas of each differ and
// pictures crowd into a few rows.
TEST(Painters, TakeThePassesInTheirOrderInEachBand) {
  Painters painters(Painters::MostThreads);
  std::vector<int> last(Width * Height);
  std::atomic<int> outOfOrder = 0;
  const auto passNumber = [&](int number) {
    return [&, number](const PixelRect& area, const Rows& rows) {
      for (int y = rows.top; y < rows.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
          if (last[y * Width + x] != number - 1) ++outOfOrder;
          last[y * Width + x] = number;
        }
      }
    };
  };
  const PixelRect whole{0, 0, Width, Height};
  const std::vector<PixelRect> crowd(40, {300, 100, 900, 160});
  painters.PaintInBands({{{whole}, passNumber(1)},
                         {{{0, 0, Width, 400}, {0, 400, Width, Height}}, passNumber(2), crowd},
                         {{whole}, passNumber(3)}},
                        1);
  EXPECT_EQ(outOfOrder, 0);
  EXPECT_THAT(last, testing::Each(3));
}

// Threads are woken by the screens of pixels that there are to paint: none for a small part of one, a few
// for about one, and all of them for very many.
TEST(Painters, WakeMoreThreadsForMoreScreensOfPixels) {
  Painters painters(Painters::MostThreads);
  const auto threadsFor = [&](double screens) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    painters.PaintInBands({{{{0, 0, Width, Height}},
                            [&](const PixelRect&, const Rows&) {
                              // Long enough that a thread woken for it finds some of it left.
                              std::this_thread::sleep_for(std::chrono::milliseconds(5));
                              const std::lock_guard lock(mutex);
                              threads.insert(std::this_thread::get_id());
                            }}},
                          Width * Height / screens);
    return static_cast<int>(threads.size());
  };
  EXPECT_EQ(threadsFor(0.1), 1);
  const int forOne = threadsFor(1);
  EXPECT_GT(forOne, 1);
  EXPECT_LT(forOne, Painters::MostThreads);
  EXPECT_GT(threadsFor(100), forOne);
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
