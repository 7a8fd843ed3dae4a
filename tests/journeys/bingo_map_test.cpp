// The Bingo lobby: its map, its rooms and their popups.
#include "bingo/prelude.h"
#include "core/config/json_loader.h"
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace bingo;

// Tests ask this button whether a room may be played, and tap it to enter.
constexpr auto Play = "op:BingoRoomInfoPopup.PlayGame";

class BingoMap : public Journey {
 protected:
  // Builds the lobby afresh, so that preferences and room settings changed by a test while it
  // stood open show on the map.
  void ReloadLobby() {
    Stage::Load("BingoLobby");
    Step();
    SettleInLobby(*this);
  }

  // Puts a changed copy in place of the room's entry, so an object that others already hold keeps
  // its old values. A number that matches no entry changes nothing, and a matching entry of
  // another type throws std::bad_cast.
  void ChangeRoom(int number, const std::function<void(BingoRoomConfig&)>& change) {
    for (auto& room : RunState<Configuration>().RoomConfig) {
      if (room->Room != number) continue;
      auto changed = std::make_shared<BingoRoomConfig>(dynamic_cast<const BingoRoomConfig&>(*room));
      change(*changed);
      room = changed;
    }
  }

  // Waits until the popup has gone, so that a room opened next is not mistaken for this one.
  void CloseRoom() {
    Tap("op:BingoRoomInfoPopup.Close");
    UntilGone("RoomInfoPopup");
  }
};

TEST_F(BingoMap, SwitchesBetweenTheLobbiesAndRemembersTheChoices) {
  StartInBingoLobby(*this);
  Snap("bingo-map");
  EXPECT_EQ(Pref("BG").AsInt(), 1);
  Tap("op:BingoSortHandler.Toggle");

  // Nothing saves the choice between the tap and the restart, so the toggle has to have stored it
  // itself.
  Restart();
  SettleInLobby(*this);
  EXPECT_EQ(Scene(), "BingoLobby");
  EXPECT_EQ(Pref("BG").AsInt(), 0);
  EXPECT_EQ(Find("Toggler")->Position(), Find("ToggleOffPos")->Position());

  Tap("op:BingoLobbyLogic.GoToPoker");
  UntilScene("MainMenu");
  Restart();
  SettleInLobby(*this);
  EXPECT_EQ(Scene(), "MainMenu");
}

// In any window the map opens on the whole of its first city between the bars, with the next one under the
// top bar but for a sliver, and no open sea below the map's start.
TEST_F(BingoMap, OpensOnItsFirstCityWholeInAnyWindow) {
  StartInBingoLobby(*this);
  InEachWindowShape([&](const WindowShape& shape) {
    const Rect window = Find("Canvas")->WorldRect();
    const Rect bar = Find("TopBar/Band")->WorldRect();
    const Rect paris = Find("1000")->WorldRect();
    EXPECT_LT(paris.max.y, bar.min.y) << shape.width;
    EXPECT_GT(paris.min.y, window.min.y) << shape.width;
    // The sliver may be up to 40 units: with the bar's lower edge at 300, the next city has to
    // begin above 260.
    EXPECT_GT(Find("1001")->WorldRect().min.y, bar.min.y - 40) << shape.width;
    EXPECT_LE(Find("Map")->WorldRect().min.y, window.min.y + 1) << shape.width;
  });
}

TEST_F(BingoMap, ScrollsOntoDownloadedSectionsAndReturnsToTheLastRoom) {
  StartInBingoLobby(*this);
  // The section is not there at first, so the scrolling below has to bring it in.
  EXPECT_FALSE(Find("1002"));
  ScrollToBingoRoom(*this, 1002);
  ScrollToBingoRoom(*this, 1003);
  for (int swipe = 0; swipe < 4; ++swipe) Swipe("MapView", {0, -400});
  Snap("bingo-map-top");
  EXPECT_TRUE(IsShown("Beyond"));

  // Stands in for having last played in this room; the reloaded map then opens with it 200 units
  // below the middle of the view.
  Preferences::SetInt("RoomNo", 1002);
  ReloadLobby();
  Snap("bingo-map-rio");
  EXPECT_NEAR(Find("1002")->WorldPosition().y, Find("MapView")->WorldPosition().y - 200, 1);
}

TEST_F(BingoMap, EndsAtAMissingSectionUntilALaterVisitFetchesIt) {
  ExpectError("Download banner error");
  // Starts in the other lobby, because the failure and the last room must be in place before the
  // Bingo map first loads.
  StartInLobby(*this);
  Network().Script("bucket/AssetBundles/android/bingolobby/3", server::Fault::ConnectionFailure());
  Preferences::SetInt("RoomNo", 1003);
  SwitchToBingo(*this);
  // The map ends below the missing section, so the drive cannot reach the room and throws.
  EXPECT_THROW(ScrollToBingoRoom(*this, 1003), DriveError);
  EXPECT_FALSE(Find("1002"));

  ReloadLobby();
  EXPECT_NEAR(Find("Map")->WorldPosition().y, -540, 1);
  // The scripted failure does not outlast the first visit, so the same scroll now succeeds.
  ScrollToBingoRoom(*this, 1003);
}

TEST_F(BingoMap, HintsAtScrollingInBurstsOfThree) {
  StartInBingoLobby(*this);
  // Loads the lobby again so that the steps are counted from a fresh scene, not from one that has
  // already spent time settling.
  Stage::Load("BingoLobby");
  Step();

  std::vector<int> shownAt;
  bool wasShown = false;
  for (int step = 0; step < 15 * 60; ++step) {
    Step();
    const bool isShown = static_cast<bool>(Find("ScrollUpArrows"));
    // Notes only the step at which the arrows appear, rounded to the nearest second at 60 steps
    // each: steps 150 to 209 all give 3.
    if (isShown && !wasShown) shownAt.push_back((step + 30) / 60);
    wasShown = isShown;
    ASSERT_FALSE(Find("ScrollDownArrows"));
  }
  // One burst at 3, 5 and 7, then a pause of seven seconds; 14 opens the next burst, which the 15
  // seconds cut short.
  EXPECT_EQ(shownAt, (std::vector{3, 5, 7, 14}));
}

TEST_F(BingoMap, ShowsTermsAlbumAndLockOfItsRooms) {
  StartInBingoLobby(*this);
  // Three cards are one short of opening the next room. The text below still says 4, so it names
  // the total needed and not what is left to find.
  Preferences::SetString("RAC1000", "0,4,8");
  OpenBingoRoom(*this, 1001);
  Snap("bingo-room-locked");
  EXPECT_EQ(TextOf("BuyInText"), "FIND 4 COLLECTION ITEMS IN PARIS");
  EXPECT_FALSE(IsUsable(Play));
  // A tap on the locked button must leave the popup open, or closing it next would fail.
  Tap("LockedPlayButton");
  CloseRoom();

  OpenBingoRoom(*this, 1000);
  Snap("bingo-room");
  EXPECT_EQ(TextOf("BuyInText"), "COST: $1K");
  EXPECT_EQ(TextOf("BingoPrizeText"), "$1.5K");
  EXPECT_EQ(TextOf("AlbumCardsText"), "3/9");
  Tap("op:BingoRoomInfoPopup.OpenAlbum");
  Wait(0.5);
  Snap("bingo-album");
  // Card 4 is in the stored list and card 7 is not, so one place shows a card and the other an
  // empty frame.
  EXPECT_TRUE(IsShown("9/4/AlbumCard(Clone)/Stars/2"));
  EXPECT_TRUE(IsShown("9/7/EmptyCard(Clone)/EmptyStars/3"));
  Tap("op:BingoAlbum.Close");
  UntilGone("AlbumPopup(Clone)");

  // One chip below the cost of 1,000 is refused; exactly 1,000 is enough.
  PlayerStats::Current().Balance = 999;
  Tap(Play);
  TapWhenUsable("op:InsufficientBalance.Close");
  PlayerStats::Current().Balance = 1000;
  TapWhenUsable(Play);
  UntilScene("Transition");
}

TEST_F(BingoMap, KeepsThePlayerOutOfRoomsUnderMaintenanceOrTooNew) {
  StartInBingoLobby(*this);
  ChangeRoom(1000, [](BingoRoomConfig& room) { room.IsAndroidUnderMaintenance = true; });
  // No installed version can be above this, so the room always counts as too new for the app.
  ChangeRoom(1001, [](BingoRoomConfig& room) { room.MinimalAndroidVersion = INT_MAX; });
  ReloadLobby();

  // The warning takes the tap of a room that cannot be played: it greys the room, and opens nothing but the
  // update popup.
  EXPECT_FALSE(IsShown("1000/Overlay"));
  Tap("1000/Warning");
  Wait(1);
  EXPECT_TRUE(IsShown("1000/Overlay/Closed"));
  EXPECT_FALSE(IsShown("RoomInfoPopup"));
  Snap("bingo-room-closed");
  EXPECT_EQ(TextOf("1001/Warning/Message"), "UPDATE NEEDED");
  Tap("1001/Warning");
  UntilUsable("op:VersionControl.UpdateVersion");
  EXPECT_TRUE(IsShown("1001/Overlay"));
}

TEST_F(BingoMap, ARoomWithoutAConfigurationFetchesTheRoomsAgain) {
  ExpectError("No config");
  StartInBingoLobby(*this);
  std::erase_if(RunState<Configuration>().RoomConfig, [](const auto& room) { return room->Room == 1001; });
  // Does not use ReloadLobby, which would go on to settle in the lobby before the test could see
  // the splash scene that fetches the rooms.
  Stage::Load("BingoLobby");
  UntilScene("SplashBingo");
  SettleInLobby(*this);
  OpenBingoRoom(*this, 1001);
}

TEST_F(BingoMap, ReportsADamagedAlbumAndStaysPlayable) {
  ExpectError("Unreadable album");
  ExpectError("Album card out of range");
  StartInBingoLobby(*this);
  // One unreadable entry voids the whole list. The four good numbers would have been enough to
  // open room 1001, yet it stays locked and the album counts 0.
  Preferences::SetString("RAC1000", "1,2,three,4,5");
  ReloadLobby();
  EXPECT_TRUE(Find("1001/LogoOff"));
  OpenBingoRoom(*this, 1000);
  EXPECT_EQ(TextOf("AlbumCardsText"), "0/9");
  CloseRoom();

  // Entries outside 0 to 8 are dropped one by one, so 1 and 2 remain. No reload is needed here:
  // the popup reads the list when it opens.
  Preferences::SetString("RAC1000", "1,9,-1,2");
  OpenBingoRoom(*this, 1000);
  EXPECT_EQ(TextOf("AlbumCardsText"), "2/9");
  EXPECT_TRUE(IsUsable(Play));
}

}  // namespace
}  // namespace support
