// Frames painted in bands on several threads, with their pictures decoded ahead and made in bands too, on the
// game's own screens: their pixels are those of frames made and painted on one thread, frame after frame as
// the screen changes and only what changed is painted again, and from each scene's first frame on.
#include <cstring>

#include "drive/bingo_steps.h"
#include "drive/lobby_steps.h"
#include "drive/play.h"
#include "platform/draw/renderer.h"
#include "platform/scene/stage.h"
#include "support/journey.h"

namespace support {
namespace {

class Painting : public Journey {
 protected:
  Painting() {
    GetWorld()->SetStepHook([this](const std::function<void()>& step) {
      step();
      // While a scene loads behind the one that shows, and in the first frames of each.
      if (std::exchange(scenesShown_, Stage::ScenesShown()) != scenesShown_) framesInScene_ = 0;
      if (isDrawing_ || !Stage::LoadingRoots().empty() || ++framesInScene_ < 30) ComparePaced();
      if (isDrawing_) Compare(Renderer::Quality::Smooth);
    });
  }
  ~Painting() override { GetWorld()->SetStepHook({}); }

  // Draws every frame for that long, and then the screen whole, as a screenshot is taken.
  void DrawFor(double seconds) {
    isDrawing_ = true;
    Wait(seconds);
    isDrawing_ = false;
    alone_.Invalidate();
    together_.Invalidate();
    Compare(Renderer::Quality::Sharpest);
  }

  int compared = 0;
  int comparedPaced = 0;

 private:
  // As a window draws them: the scene that loads behind a transition has its pictures made ahead, and a new
  // scene's first frame is held back.
  void ComparePaced() {
    const bool isShownAlone = !pacedAlone_.Draw(pacedOne_).empty();
    const bool isShownTogether = !pacedTogether_.Draw(pacedMany_).empty();
    ASSERT_EQ(isShownAlone, isShownTogether) << Stage::SceneName();
    if (!isShownAlone) return;
    ++comparedPaced;
    ASSERT_EQ(std::memcmp(pacedOne_.Row(0), pacedMany_.Row(0), pacedOne_.Bytes()), 0)
        << "paced frame " << comparedPaced << " of " << Stage::SceneName();
  }

  void Compare(Renderer::Quality quality) {
    const std::vector<PixelRect> areas = alone_.Draw(one_, quality);
    EXPECT_EQ(together_.Draw(many_, quality), areas);
    ++compared;
    ASSERT_EQ(std::memcmp(one_.Row(0), many_.Row(0), one_.Bytes()), 0)
        << "frame " << compared << " of " << Stage::SceneName();
  }

  bool isDrawing_ = false;
  int scenesShown_ = 0;
  int framesInScene_ = 0;
  Renderer alone_{1};
  Renderer together_{Painters::MostThreads};
  // Not 16:9, and with rows that bands do not divide evenly.
  Bitmap one_{Bitmap::Format::Opaque, 1366, 777};
  Bitmap many_{Bitmap::Format::Opaque, 1366, 777};
  // With all the time they want, so that they hold no frame back but a new scene's first.
  Renderer pacedAlone_{std::chrono::hours(1), 1};
  Renderer pacedTogether_{std::chrono::hours(1), Painters::MostThreads};
  Bitmap pacedOne_{Bitmap::Format::Opaque, 1366, 777};
  Bitmap pacedMany_{Bitmap::Format::Opaque, 1366, 777};
};

// The lobby's turning rays and glows, a table, and each game-ended popup, whose rays turn over the table
// beneath a kept backdrop while particles fly over them.
TEST_F(Painting, OnManyThreadsItPaintsThePixelsOfOne) {
  StartInLobby(*this, {.level = 5, .chips = 90'000});
  DrawFor(0.5);
  EnterRoom(*this, 1);
  DrawFor(0.5);
  PlayToEndPopup(*this);
  DrawFor(1.5);

  TapWhenUsable("B_Lobby");
  SettleInLobby(*this);
  SwitchToBingo(*this);
  EnterBingoRoom(*this, 1000);
  DrawFor(0.5);
  PlayToEndPopup(*this);
  DrawFor(1.5);
  EXPECT_GT(compared, 250);
  EXPECT_GT(comparedPaced, 1000);
}

}  // namespace
}  // namespace support
