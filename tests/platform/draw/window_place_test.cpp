#include "platform/draw/window_place.h"

#include <gmock/gmock.h>

#include "platform/io/preferences.h"
#include "support/blank_run.h"

namespace platform {
namespace {

TEST(WindowPlace, OpensAtTheLargestWidescreenSizeThatFits) {
  const struct {
    WindowSize area;
    WindowSize size;
  } cases[] = {
      // A full HD display less a bottom panel and a title bar; a laptop's; a 16:10 one; a 4:3 one.
      {{1920, 1080 - 48 - 37}, {1760, 990}},
      {{1366, 768 - 40 - 30}, {1232, 693}},
      {{1440, 900 - 28}, {1440, 810}},
      {{1024, 768 - 30}, {1024, 576}},
      // Exactly 16:9 is kept whole; a display too small for anything still gets the smallest window.
      {{1280, 720}, {1280, 720}},
      {{2560, 1080}, {1920, 1080}},
      {{200, 100}, SmallestWindow},
  };
  for (const auto& [area, size] : cases) {
    EXPECT_EQ(LargestWidescreen(area), size) << area.width << "x" << area.height;
  }
  EXPECT_EQ(ShrunkToFit({960, 720}, {1280, 720}), (WindowSize{960, 720}));
  EXPECT_EQ(ShrunkToFit({2560, 1080}, {1366, 700}), (WindowSize{1366, 576}));
  EXPECT_EQ(ShrunkToFit({1024, 768}, {1280, 600}), (WindowSize{800, 600}));
}

TEST(WindowPlace, AStoredPlaceCountsOnlyOnADisplayThatIsThere) {
  const std::vector<PixelRect> displays = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
  EXPECT_EQ(DisplayUnder({100, 100, 1380, 820}, displays), 0);
  EXPECT_EQ(DisplayUnder({1700, 50, 2980, 770}, displays), 1);
  // Half off its display's edge, which players do, or wholly beyond the displays, where a removed one was.
  EXPECT_EQ(DisplayUnder({-600, 300, 680, 1020}, displays), 0);
  EXPECT_EQ(DisplayUnder({3300, 100, 4580, 820}, displays), std::nullopt);
  EXPECT_EQ(DisplayUnder({-1400, -900, -120, -180}, displays), std::nullopt);
}

TEST(WindowPlace, ReadsASizeOnlyInItsOwnForm) {
  EXPECT_EQ(WindowSize::Parse("1024x768"), (WindowSize{1024, 768}));
  for (const auto* text : {"1024", "1024x", "x768", "1024x768x2", "-1024x768", "10x10", "99999x768", "wide"})
    EXPECT_EQ(WindowSize::Parse(text), std::nullopt) << text;
}

using KeptWindowPlaceTest = support::BlankRun;

TEST_F(KeptWindowPlaceTest, IsReadBackInTheNextRunAndWhatIsDamagedIsLeftOut) {
  EXPECT_EQ(KeptWindowPlace(), WindowPlace{});
  const WindowPlace place{
      .size = WindowSize{1232, 693}, .corner = WindowCorner{-40, 12}, .isFullscreen = true};
  KeepWindowPlace(place);
  Restart();
  EXPECT_EQ(KeptWindowPlace(), place);

  // A size that no window has, or a stored value of another kind, is as if it were not there.
  Preferences::SetInt("WindowWidth", -5);
  Preferences::SetString("WindowTop", "12");
  Preferences::SetString("WindowFullscreen", "1");
  EXPECT_EQ(KeptWindowPlace(), WindowPlace{});
  Preferences::SetInt("WindowWidth", 1 << 30);
  Preferences::SetInt("WindowTop", int64_t{1} << 40);
  EXPECT_EQ(KeptWindowPlace(), WindowPlace{});

  KeepWindowPlace({.size = WindowSize{960, 720}});
  EXPECT_EQ(KeptWindowPlace(), (WindowPlace{.size = WindowSize{960, 720}}));
}

}  // namespace
}  // namespace platform
