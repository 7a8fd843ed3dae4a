// The card lobby: its tiles, the room popup and the top bar, and the ways to a table and back.
#include "cards/rooms/room_logic.h"
#include "core/assets/assets_manager.h"
#include "core/config/json_loader.h"
#include "core/config/service_settings.h"
#include "core/events/event_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/back_to_lobby.h"
#include "core/scenes/scene_loader.h"
#include "core/session/lobby_services.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "drive/lobby_steps.h"
#include "drive/play.h"
#include "lobby/lobby/info_section.h"
#include "platform/draw/window.h"
#include "platform/io/device.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace lobby;
using server::Fault;
using testing::IsEmpty;
using testing::SizeIs;

// Plays the card lobby through its tiles, popups and top bar, and follows the ways to a table, to
// bingo and back. Where a test needs a certain state, it sets it on the server or in the
// preferences and then has a scene load, since that is when the client takes it up. Configure has
// to run before the first start, because it edits the reply that brings the rooms. Besides the
// screen, the tests check the scenes reached, the stored preferences and the requests sent, so a
// needless download or match request is caught too.
constexpr auto Play = "op:RoomPopup.StartRound";
constexpr auto ClosePopup = "op:RoomPopup.ClosePopup";
constexpr auto MatchRequest = "matcherMatch";

class CardLobby : public Journey {
 protected:
  // Replaces the room's whole record on the server, so the games played become 5 and the album is
  // emptied. The tiles show it after ReloadLobby.
  void SetProgress(int room, int wins, int rings) {
    Services().ChangeAccount(PlayerStats::Id(), [=](server::Account& account) {
      account.rooms[room] = {.gamesPlayed = 5, .wins = wins, .rings = rings, .album = {}};
    });
  }

  void ReloadLobby() {
    SceneLoader::LoadSplashScene();
    // The step lets the load take hold, so that the settling is done in the new lobby and not in
    // the one being left.
    Step();
    SettleInLobby(*this);
  }

  // Adds settings to the rooms that the first start fetches.
  void Configure(int number, Json settings) {
    // Changes add up over the calls. Each call drops all network scripts and sets a single one
    // with every change so far, so several rooms can be configured, but a script that a test has
    // set earlier is lost.
    changes_.emplace_back(number, std::move(settings));
    Network().ClearScripts();
    Network().Script("data/rooms", Fault::EditJson([changes = changes_](Json& section) {
                       Json rooms = Json::Array();
                       // Each room is copied, edited and gathered into a new array that replaces
                       // `val`. A room without changes goes through as it is.
                       for (Json room : section["val"].Items()) {
                         for (const auto& [changed, values] : changes) {
                           if (room["number"].AsInt() != changed) continue;
                           for (const auto& [key, value] : values.Members()) room.Set(key, value);
                         }
                         rooms.Add(room);
                       }
                       section.Set("val", rooms);
                     }));
  }

  static std::string TileText(const std::string& path) { return Find<Text>(path)->GetText(); }

 private:
  std::vector<std::pair<int, Json>> changes_;
};

TEST_F(CardLobby, ANewcomerSeesLockedRoomsAndEntersTheFirstWithoutAMatchRequest) {
  StartInLobby(*this, {.tutorialsDone = false});
  Snap("card-lobby");
  EXPECT_TRUE(Find("RoomTutorial"));
  EXPECT_FALSE(Find("DevelopmentControls"));
  EXPECT_EQ(Find<Text>("DebugConsole")->GetText(), "");
  EXPECT_EQ(TextOf("Room1/BuyInAmount"), "$1K");
  EXPECT_EQ(TextOf("Room1/RingsBar/TB_RingProgressBar"), "0/3 Wins");
  EXPECT_EQ(TileText("Room2/Overlay/LockPanel/TB_Lock"), "FROM LEVEL 2");
  // The first room's PLAY! tag points at its BUY IN button, in the window, clear of the room's picture and
  // wins.
  InEachWindowShape([&](const WindowShape& shape) {
    const Rect tag = Find("Room1/PickCard(Clone)/Arrow/Picture")->WorldRect();
    const Rect button = Find("Room1/Pill")->WorldRect();
    EXPECT_GE(tag.max.y, button.min.y) << shape.width;
    // The tag's centre must lie between the button's sides, so that it points at the button in
    // each window shape.
    EXPECT_GT(tag.Centre().x, button.min.x) << shape.width;
    EXPECT_LT(tag.Centre().x, button.max.x) << shape.width;
    EXPECT_FALSE(Overlap(tag, Find("Room1/Prize")->WorldRect())) << shape.width;
    EXPECT_FALSE(Overlap(tag, Find("Room1/RingsBar")->WorldRect())) << shape.width;
    EXPECT_FALSE(Overlap(tag, Find("Room2")->WorldRect())) << shape.width;
    EXPECT_LT(tag.max.x, Find("Canvas")->WorldRect().max.x) << shape.width;
  });

  Tap("Room2");
  Wait(0.1);
  // A locked tile answers the tap by turning its lock. Two seconds later there is still no popup,
  // and the room's bundle has not been fetched.
  EXPECT_NE(Find("Room2/Overlay/Lock")->Rotation(), 0);
  Wait(2);
  EXPECT_FALSE(IsShown(Play));
  EXPECT_FALSE(AssetsManager::IsRoomBundleReady(2));

  OpenRoom(*this, 1);
  EXPECT_EQ(TextOf("RoundsText"), "HEADS-UP TOURNAMENT");
  EXPECT_EQ(TextOf("BuyIn"), "BUY IN: $1K");
  EXPECT_EQ(TextOf("MedalsMessage"), "GET YOUR FIRST MEDAL");
  Snap("room-popup");
  Tap(Play);
  UntilScene("Transition");
  Wait(0.5);
  EXPECT_TRUE(IsShown("HandRankings"));
  EXPECT_EQ(TextOf("Message"), "CREATING THE TABLE");
  Wait(5);
  EXPECT_EQ(TextOf("Message"), "GOOD LUCK");
  Snap("transition");
  // The first room sends no match request here; the next test enters room 2 and expects exactly
  // one.
  EXPECT_THAT(Network().RequestsTo(MatchRequest), IsEmpty());
  UntilScene("Game", 1);
}

TEST_F(CardLobby, ARoomIsDownloadedOnItsFirstTapAndPlayedAtTheChosenBet) {
  StartInLobby(*this, {.level = 10, .chips = 31000});
  EXPECT_FALSE(Find("RoomTutorial"));
  Tap("Room2");
  UntilShown("RoomDownloaderPopup_room2");
  UntilUsable(Play);
  UntilGone("RoomDownloaderPopup_room2");
  EXPECT_TRUE(AssetsManager::IsRoomBundleReady(2));
  Tap(ClosePopup);

  // Forgets the first download, so that the empty list below proves that the second opening
  // fetched nothing.
  Network().ClearRequests();
  OpenRoom(*this, 2);
  EXPECT_THAT(Network().RequestsTo("bucket/"), IsEmpty());
  EXPECT_EQ(TextOf("BuyIn"), "$10K");
  // The bets go round: two steps on from $10K pass $25K and reach $5K, and one step back from
  // there is $25K again.
  Tap("op:RoomPopup.NextBet");
  Tap("op:RoomPopup.NextBet");
  EXPECT_EQ(TextOf("BuyIn"), "$5K");
  Tap("op:RoomPopup.PrevBet");
  EXPECT_EQ(TextOf("BuyIn"), "$25K");
  EXPECT_EQ(TextOf("PrizeText"), "$47,500");

  Tap(Play);
  UntilScene("Transition");
  Wait(1);
  EXPECT_TRUE(IsShown("GenericBackground"));
  // The chosen bet is stored as a multiple of the lowest one: 25,000 / 5,000 = 5.
  EXPECT_EQ(Pref(PlayerPrefsNames::BetMultiplier).AsInt(), 5);
  EXPECT_THAT(Network().RequestsTo(MatchRequest), SizeIs(1));
  UntilScene("Game");
  Wait(0.1);
  EXPECT_EQ(TextOf("PlayerZone/Player/Zone/Level/LevelText"), "10");
}

// In a window, the table's pictures are made while the transition covers its load: once the transition has
// shown, what is decoded is the table's. What the table's components choose as they start is left for its
// first frames, and it shows whole within a few.
TEST_F(CardLobby, TheTablesPicturesAreMadeBehindTheTransition) {
  StartInLobby(*this, {.level = 5, .chips = 90'000});
  Window window({.width = 640, .height = 360, .isOffscreen = true});
  // Draws the lobby once before the counting starts, to keep its pictures out of the numbers.
  window.Draw();
  bool isTransitionShown = false;
  int madeBehindTransition = 0;
  int tableFrames = 0;
  int madeForTable = 0;
  std::optional<int> tableShownAt;
  // The hook is handed the world's step and has to run it itself. It then draws a frame and takes
  // the difference in decoded pictures as that frame's share.
  GetWorld()->SetStepHook([&](const std::function<void()>& step) {
    step();
    const int before = window.PicturesDecoded();
    const bool isDrawn = window.Draw();
    const int made = window.PicturesDecoded() - before;
    if (Stage::SceneName() == core::Scenes::Transition) {
      // Adds before the flag is set, so the frame that first shows the transition is not counted;
      // what it decoded was for the transition itself.
      if (isTransitionShown) madeBehindTransition += made;
      isTransitionShown = isTransitionShown || isDrawn;
    } else if (Stage::SceneName() == core::Scenes::Game && !tableShownAt) {
      madeForTable += made;
      ++tableFrames;
      // Keeps the number of the first table frame that is drawn. Once it is set, the branch is
      // closed and the counting for the table ends.
      if (isDrawn) tableShownAt = tableFrames;
    }
  });
  EnterRoom(*this, 1);
  Wait(0.5);
  // The hook refers to local variables, so it has to be taken off before they go out of scope.
  GetWorld()->SetStepHook({});

  EXPECT_GT(madeBehindTransition, madeForTable);
  EXPECT_THAT(tableShownAt, testing::Optional(testing::AllOf(testing::Gt(1), testing::Le(7))))
      << "its first frame, before it starts, is not shown, and six more at most wait for its pictures";
}

TEST_F(CardLobby, AFailedDownloadWaitsForTheNextTap) {
  StartInLobby(*this, {.level = 2});
  ExpectError("Download Special Room error");
  // A single failure is scripted: the first tap meets it, and OpenRoom's tap then gets through.
  // Level 2 is what room 2 asks for, so no lock is in the way.
  Network().Script("bucket/AssetBundles/android/rooms/", Fault::ConnectionFailure());
  Tap("Room2");
  Wait(8);
  EXPECT_FALSE(IsShown(Play));
  OpenRoom(*this, 2);
}

TEST_F(CardLobby, OneChipTooFewKeepsThePlayerInThePopup) {
  StartInLobby(*this, {.chips = 999});
  OpenRoom(*this, 1);
  // The buy-in is 1,000, one chip more than the player has. The second round shows that the popup
  // still works after a refusal.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Tap(Play);
    UntilShown("text:PLAY A TOURNAMENT WITH A LOWER BUY IN");
    Wait(0.5);
    Snap("insufficient-balance");
    Tap("op:InsufficientBalance.Close");
    // A player so short of chips is offered some.
    TapWhenUsable("op:PersonalOfferPopup.Close");
    UntilUsable(Play);
  }
  // No room number has been stored, so neither attempt got as far as choosing a table.
  EXPECT_FALSE(Preferences::Has(PlayerPrefsNames::RoomNumber));

  Grant("chips", "1000");
  SettleInLobby(*this);
  EnterRoom(*this, 1);
  EXPECT_EQ(Scene(), "Game");
}

TEST_F(CardLobby, APopupClosedWhileItOpensLeavesNothingInTheWay) {
  StartInLobby(*this);
  Tap("Room1");
  // Closes the popup 0.2 seconds into its opening. Anything left over the lobby would keep Room1
  // from being tapped.
  Wait(0.2);
  Tap(ClosePopup);
  EXPECT_TRUE(IsUsable("Room1"));
  OpenRoom(*this, 1);
}

TEST_F(CardLobby, ThePopupsShareBoxTogglesAndItsHowToPlayOpensThePage) {
  StartInLobby(*this);
  OpenRoom(*this, 1);
  // The box is two pictures that take turns, one enabled and the other not. It starts ticked, so
  // the first tap clears it.
  const auto isTicked = [] { return Find<Image>("CheckboxOn")->IsEnabled(); };
  Tap("op:RoomPopup.Share");
  EXPECT_FALSE(isTicked());
  EXPECT_TRUE(Find<Image>("CheckboxOff")->IsEnabled());
  Tap("op:RoomPopup.Share");
  EXPECT_TRUE(isTicked());

  const size_t opened = Device::OpenedLinks().size();
  Tap("op:RoomPopup.HowToPlay");
  // An assertion that ends the test, because calling back() on an empty list is undefined.
  ASSERT_THAT(Device::OpenedLinks(), SizeIs(opened + 1));
  EXPECT_EQ(Device::OpenedLinks().back(), ServiceSettings::Current().howToPlayUrl);
  EXPECT_TRUE(IsUsable(Play));
}

TEST_F(CardLobby, MedalsShowOnTilesAndPopupAndACompletedRoomMakesWay) {
  StartInLobby(*this, {.level = 15, .chips = 5'000'000});
  EXPECT_FALSE(Find("Room8"));
  // Five wins and one medal: three wins went to the first medal, which leaves 2 of the 5 for the
  // next. Rooms 3 and 7 below are complete, with five and three medals.
  SetProgress(1, 5, 1);
  SetProgress(3, 25, 5);
  SetProgress(7, 12, 3);
  ReloadLobby();

  EXPECT_EQ(TextOf("Room1/RingsBar/TB_RingProgressBar"), "2/5 Wins");
  // A completed room makes way in one of two ways: 7 gives its place to 8, while 3 moves to the
  // end of the list.
  EXPECT_FALSE(Find("Room7"));
  EXPECT_EQ(Find("RoomsList")->Children().back()->Name(), "Room3");
  Snap("card-lobby-medals");

  OpenRoom(*this, 8);
  EXPECT_EQ(TextOf("RoundsText"), "TWO ROUNDS TOURNAMENT");
  EXPECT_FALSE(Find<Image>("MedalsBarLeft")->IsEnabled());
  Tap(ClosePopup);
  OpenRoom(*this, 3);
  EXPECT_TRUE(IsShown("Medals/CompletedRibbon"));
  EXPECT_EQ(TextOf("MedalsCount"), "5");
  Snap("room-popup-completed");
  Tap(ClosePopup);
  Snap("card-lobby-end");
  OpenRoom(*this, 1);
  EXPECT_EQ(TextOf("MedalStatus"), "2/5 WINS");
  EXPECT_TRUE(Find<Image>("MedalsBarLeft")->IsEnabled());
  Snap("room-popup-medal");
}

TEST_F(CardLobby, ACompletedRoomKeepsItsNodeAtTheTable) {
  StartInLobby(*this);
  SetProgress(7, 12, 3);
  ReloadLobby();
  EnterRoom(*this, 1);

  const Ref<Node> table = Node::Create("Table");
  // Room 8 stands beside room 7 as the one that would take its place in the lobby. At the table
  // the completed room has to stay, because the game is counted on it.
  Node::Create("Room8", table);
  const Ref<RoomLogic> room = Node::Create("Room7", table)->Add<RoomLogic>();
  room->RoomNumber = 7;
  room->Init();
  Wait(0.1);
  // The reference would be empty if Init had destroyed the node, and the short wait gives that
  // time to happen.
  ASSERT_TRUE(room);
  const int played = room->GamesPlayed;
  room->GameStarted();
  room->UpdatePlayerStats(true);
  EXPECT_EQ(Pref("Room7_GamesPlayed").AsInt(), played + 1);
  // The record set on the server had 12 wins, and the game just won makes 13.
  EXPECT_EQ(Pref("Room7_Wins").AsInt(), 13);
}

TEST_F(CardLobby, RoomsUnderMaintenanceOrTooNewDoNotOpen) {
  Configure(1, Json::Object({{"IsAndroidUnderMaintenance", true}}));
  Configure(2, Json::Object({{"MinimalAndroidVersion", 2'000'000'000}}));
  // Level 2 lifts the lock from room 2, so it is the version requirement that keeps it shut.
  StartInLobby(*this, {.level = 2});
  EXPECT_EQ(TextOf("Room1/Warning/Message"), "MAINTENANCE");
  EXPECT_EQ(TextOf("Room2/Warning/Message"), "UPDATE NEEDED");
  Snap("card-lobby-notices");
  Tap("Room1");
  Tap("Room2");
  UntilShown("text:To play this tournament you need to update");
  EXPECT_FALSE(IsShown(Play));
}

TEST_F(CardLobby, OpensWhatAnEarlierSceneAskedForOnce) {
  StartInLobby(*this);
  Preferences::SetInt(PlayerPrefsNames::OpenInfoPopup, 1);
  Preferences::SetInt(PlayerPrefsNames::OpenInsufficientBalance, 1);
  SceneLoader::LoadLobbyScene();
  Wait(1);
  // One load serves both requests, with the balance popup on top, so Play can be used only after
  // this tap. Both keys are then gone, and a later load opens neither popup.
  Tap("op:InsufficientBalance.Close");
  UntilUsable(Play, 1);
  EXPECT_FALSE(Preferences::Has(PlayerPrefsNames::OpenInfoPopup));
  EXPECT_FALSE(Preferences::Has(PlayerPrefsNames::OpenInsufficientBalance));
}

TEST_F(CardLobby, TheTopBarCountsAnyGainUpInASecondAndAHalfAndShowsALossAtOnce) {
  StartInLobby(*this, {.chips = 1000});
  // The time does not depend on the amount: 60 and 5,000,000 are both still being counted at 1.4
  // seconds and both done at 1.55.
  for (const auto& [gain, total] : {std::pair{60.0, "1,060"}, {5'000'000.0, "5,001,060"}}) {
    PlayerStats::Current().Balance += gain;
    const std::string before = TextOf("TB_Score");
    RunState<TopBarService>().GraduallyUpdateBalance();
    Wait(1.4);
    EXPECT_THAT(TextOf("TB_Score"), testing::Not(testing::AnyOf(before, total)));
    Wait(0.15);
    EXPECT_EQ(TextOf("TB_Score"), total);
  }

  // A loss in the middle of a count-up is not counted away again.
  InfoSection::Current()->SetBalance(0);
  InfoSection::Current()->GraduallyUpdateBalance();
  Wait(0.5);
  // 5,001,060 - 1,060 = 5,000,000. The wait that follows is longer than a whole count-up, so one
  // still running would have put its own total over the loss.
  PlayerStats::UpdateScore(-1060);
  EventManager::TriggerEvent(eventNames::BalanceChanged);
  Wait(2);
  EXPECT_EQ(TextOf("TB_Score"), "5,000,000");
}

TEST_F(CardLobby, TheBingoTransitionGreetsANewcomerAndShowsTheRoomToOthers) {
  StartInBingoLobby(*this);
  // The two sides of the limit: with 9 games the newcomer's picture fills, with 10 the ordinary
  // one.
  for (const auto& [gamesPlayed, look] : {std::pair{9, "BingoNewPlayerFill"}, {10, "BingoFill"}}) {
    // The preferences stand for a room already chosen, so the transition can be loaded without a
    // tap in the lobby.
    Preferences::SetInt(PlayerPrefsNames::RoomNumber, 1000);
    Preferences::SetInt(PlayerPrefsNames::RoundNumber, 1);
    Preferences::SetInt(PlayerPrefsNames::BetMultiplier, 1);
    Preferences::SetInt(RoomKeys::GamesPlayedKeyBuilder(1000), gamesPlayed);
    Stage::Load(Scenes::Transition);
    Wait(1.5);
    EXPECT_NEAR(Find<Image>(look)->Fill(), 0.4, 0.01);
    EXPECT_FALSE(Find("Loader"));
    Snap(look);
  }
  EXPECT_THAT(TextOf("Bingo_Messages"), testing::Not(IsEmpty()));
  UntilScene("BingoGame", 5);
}

TEST_F(CardLobby, TheWayBackRefreshesThePlayerOrFallsBackOnTheSplash) {
  StartInLobby(*this);
  const auto leaveTable = [this] {
    EnterRoom(*this, 1);
    // The way back is called on a component added to the table's canvas, without a button. The
    // loader is up and the room's bundle released as soon as the call returns.
    Find("Canvas")->Add<BackToLobby>()->GoBackToLobby();
    EXPECT_TRUE(Find("DarkLoader(Clone)"));
    EXPECT_FALSE(AssetsManager::AssetsManagerScript().BundlesDic.contains("room1"));
  };
  leaveTable();
  // Granted after the table was left, so the top bar can match the account only if the way back
  // fetches the player again.
  Services().Grant(PlayerStats::Id(), "chips", "77777");
  UntilScene("MainMenu", 2);
  SettleInLobby(*this);
  EXPECT_EQ(TextOf("TB_Score"),
            MyLogger::FormatNumBalance(Services().FindAccount(PlayerStats::Id())->balance));

  // The request succeeds but brings null in place of a player, and the way back then ends at the
  // splash.
  Network().Script("getUserData", Fault::Answer(200, "null"));
  leaveTable();
  UntilScene("Splash", 2);
}

// The first games and the tenth count newcomers, so even a development build reports them.
TEST(CardLobbyInDevelopment, TheFirstGamesAndTheTenthStillReachTheAnalytics) {
  Client client({.isDevelopment = true});
  StartInLobby(client, {.tutorialsDone = false});
  // Nine games before this one make it the tenth, while the tutorial events still number it as the
  // first.
  Preferences::SetInt(PlayerPrefsNames::PokerGamesPlayed, 9);
  EnterRoom(client, 1);
  PlayToEndPopup(client);
  std::vector<std::string> heard;
  std::vector<std::string> milestones;
  // The file holds one JSON object a line. The final line break is trimmed so that no empty piece
  // reaches the parser.
  for (const std::string& line : Split(Trim(ReadFile(DataFolder() / "events.jsonl").value_or("")), "\n")) {
    const Json event = Json::Parse(line);
    const std::string name = event.StringOr("name");
    if (name.starts_with("Tutorial Game")) heard.push_back(name);
    if (name == "played_10_poker_games") milestones.push_back(event.StringOr("service"));
  }
  EXPECT_THAT(heard, testing::ElementsAre("Tutorial Game 1 Started", "Tutorial Game 1 Ended"));
  // The milestone may go to several services, so it is enough that attribution is among them,
  // while the tutorial events above have to match exactly and in order.
  EXPECT_THAT(milestones, testing::Contains("attribution"));
}

TEST(CardLobbyInDevelopment, TheTestPanelResetsTheCache) {
  Client client({.isDevelopment = true});
  StartInLobby(client);
  client.Tap("op:LobbyLogic.ShowMenu");
  client.Tap("op:LobbyLogic.ResetCache");
  client.UntilScene("Splash", 1);
  // The stored progress is gone, and the client still has to get from the splash to a lobby
  // without it.
  EXPECT_TRUE(client.Pref("Room1_Wins").IsNull());
  SettleInLobby(client);
}

}  // namespace
}  // namespace support
