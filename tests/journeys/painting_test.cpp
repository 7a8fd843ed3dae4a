// Frames painted in bands on several threads, on the game's own screens: their pixels are those of frames
// painted on one thread, frame after frame as the screen changes and only what changed is painted again.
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

 private:
  void Compare(Renderer::Quality quality) {
    const std::vector<PixelRect> areas = alone_.Draw(one_, quality);
    EXPECT_EQ(together_.Draw(many_, quality), areas);
    ++compared;
    ASSERT_EQ(std::memcmp(one_.Row(0), many_.Row(0), one_.Bytes()), 0)
        << "frame " << compared << " of " << Stage::SceneName();
  }

  bool isDrawing_ = false;
  Renderer alone_{1};
  Renderer together_{Painters::MostThreads};
  // Not 16:9, and with rows that bands do not divide evenly.
  Bitmap one_{Bitmap::Format::Opaque, 1366, 777};
  Bitmap many_{Bitmap::Format::Opaque, 1366, 777};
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
}

}  // namespace
}  // namespace support
