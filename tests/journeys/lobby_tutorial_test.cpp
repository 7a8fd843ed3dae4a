// The card lobby's tutorial: the hourly bonus, the daily gift and the tutorial's tile, and the ways out of
// it.
#include "core/scenes/scene_loader.h"
#include "core/session/player_stats.h"
#include "drive/lobby_steps.h"
#include "platform/scene/canvas.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace core;

constexpr auto Hourly = "op:CollectablesSection.HourlyButtonPressed";
constexpr auto Daily = "op:DailyBonusLobby.OpenDailyBonusPopup";
constexpr auto CollectDaily = "DailyCollectButton";
constexpr auto CloseDaily = "op:DailyBonusPopup.ClosePopup";
constexpr auto SkipTutorial = "op:LobbyTutorial.Skip";

class LobbyTour : public Journey {
 protected:
  // From sign-up to the tutorial's first step, past the first week's popup.
  void Arrive() {
    SignUp(*this);
    TapWhenUsable("op:FirstWeekDailybonus.Collect");
    UntilShown("Step1");
    Wait(1);
  }
  void CollectHourly() {
    Tap(Hourly);
    UntilShown("Step2", 5);
    Wait(1);
  }
  void CollectDailyGift() {
    Tap(Daily);
    UntilShown("SmallBouncingArrow(Clone)", 2);
    TapWhenUsable(CollectDaily);
    UntilUsable(CloseDaily);
    Tap(CloseDaily);
    UntilShown("Step3", 5);
    Wait(1);
  }
  static std::string ParentOf(const std::string& name) { return Find(name)->Parent()->Name(); }
  int ServerStep() {
    const Json steps = Services().FindAccount(PlayerStats::Id())->Section("tutorial")["lobby"];
    return steps.Items().back()["value"].AsInt();
  }
  // The bottom bar's controls stand in their places, and nothing of the tutorial is left.
  void ExpectLobbyAsItWas() {
    EXPECT_FALSE(Find("Step1"));
    EXPECT_EQ(ParentOf("Center"), "Bottom");
    EXPECT_EQ(Find("Center")->WorldPosition(), Vec2(0, -440));
    EXPECT_EQ(ParentOf("DailyBonusButton"), "Bottom");
    EXPECT_EQ(Find("DailyBonusButton")->WorldPosition(), Vec2(-800, -450));
    EXPECT_EQ(ParentOf("RoomTutorial"), "RoomsList");
    EXPECT_FALSE(Find("RoomTutorial(Clone)"));
    EXPECT_TRUE(IsUsable("op:LobbyLogic.GoToBingo"));
  }
};

TEST_F(LobbyTour, LiftsEachControlInTurnAndResumesAtTheTile) {
  Arrive();
  EXPECT_EQ(ParentOf("Center"), "Overlay");
  EXPECT_FALSE(IsUsable("op:LobbyLogic.GoToBingo")) << "the overlay lets the lobby through";
  EXPECT_EQ(ServerStep(), 1);
  Snap("lobby-tutorial-hourly");
  // The arrow to the bonus, from its tip along its head and its shaft, keeps off the LEADERS button and the
  // bubble.
  InEachWindowShape([&](const WindowShape& shape) {
    const Ref<Node> arrow = Find("Step1/Arrow");
    for (const Vec2 point : {Vec2{13, 0}, Vec2{92, 66}, Vec2{92, -66}, Vec2{229, 37}, Vec2{229, -37}}) {
      const Vec2 at = arrow->ToWorld(point);
      EXPECT_FALSE(Find("B_Leaders")->WorldRect().Contains(at)) << shape.width << " " << point.x;
      EXPECT_FALSE(Find("Step1/Bubble")->WorldRect().Contains(at)) << shape.width << " " << point.x;
    }
  });

  CollectHourly();
  EXPECT_EQ(ParentOf("Center"), "Bottom");
  EXPECT_EQ(ParentOf("DailyBonusButton"), "Overlay");
  EXPECT_EQ(ServerStep(), 2);
  Snap("lobby-tutorial-daily");

  Tap(Daily);
  UntilShown("SmallBouncingArrow(Clone)", 2);
  Wait(0.5);
  Snap("lobby-tutorial-collect");
  TapWhenUsable(CollectDaily);
  UntilUsable(CloseDaily);
  Tap(CloseDaily);
  UntilShown("Step3", 5);
  Wait(1);
  EXPECT_EQ(ParentOf("DailyBonusButton"), "Bottom");
  EXPECT_EQ(ParentOf("RoomsView(Place)"), "Overlay");
  EXPECT_TRUE(IsShown("text:LEARN!"));
  EXPECT_EQ(ServerStep(), 3);
  Snap("lobby-tutorial-tile");
  {
    // A window taller than 16:9 makes the row's tiles larger, and the copy over the tile keeps to it.
    const Vec2 laidOut = Find("RoomTutorial")->WorldRect().Size();
    FitCanvasTo(960, 720);
    const Rect tile = Find("RoomTutorial")->WorldRect();
    const Rect copy = Find("RoomTutorial(Clone)")->WorldRect();
    FitCanvasTo(1280, 720);
    EXPECT_GT(tile.Size().y, laidOut.y * 1.15);
    EXPECT_NEAR((copy.min - tile.min).Length(), 0, 1e-3);
    EXPECT_NEAR((copy.max - tile.max).Length(), 0, 1e-3);
  }

  // With both bonuses taken, the next visit goes straight to the tile, over a darkened lobby.
  Restart();
  UntilShown("Step3");
  Wait(1);
  EXPECT_FALSE(IsShown("Step1"));
  EXPECT_GT(Find<Image>("Overlay")->Alpha(), 0.6);
  Tap("RoomTutorial(Clone)");
  UntilScene("Tutorial", 10);
  Wait(1);
  EXPECT_EQ(ServerStep(), 4) << "the card tutorial counts as the lobby's last step";
}

// The server keeps the step: with the hourly bonus taken, the next visit begins at the daily gift.
TEST_F(LobbyTour, ResumesAtTheDailyGift) {
  Arrive();
  CollectHourly();
  Restart();
  UntilShown("Step2");
  Wait(1);
  EXPECT_EQ(ParentOf("DailyBonusButton"), "Overlay");
  EXPECT_EQ(ParentOf("Center"), "Bottom");
  EXPECT_FALSE(IsShown("Step1"));
}

class LobbyTourSkip : public LobbyTour, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(, LobbyTourSkip, testing::Values(1, 2, 3),
                         [](const auto& step) { return "AtStep" + std::to_string(step.param); });

TEST_P(LobbyTourSkip, LeavesTheLobbyAsItWas) {
  Arrive();
  if (GetParam() >= 2) CollectHourly();
  if (GetParam() >= 3) CollectDailyGift();
  Tap(SkipTutorial);
  Wait(1);
  ExpectLobbyAsItWas();
  EXPECT_TRUE(Find("Room1/PickCard(Clone)"));
  EXPECT_TRUE(Services().FindAccount(PlayerStats::Id())->Section("tutorial").Has("lobbySkipped"));

  Restart();
  SettleInLobby(*this);
  EXPECT_FALSE(Find("Step1"));
}

}  // namespace
}  // namespace support
