#include "shots/tour.h"

#include <filesystem>
#include <ostream>

#include "core/net/http_request_helper.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "drive/lobby_steps.h"
#include "drive/play.h"
#include "drive/window_shapes.h"
#include "server/direct_network.h"
#include "server/player/progress.h"
#include "server/services.h"

namespace shots {
namespace {

using namespace drive;

constexpr auto GuestButton = "op:UserPopup.PlayAsGuest";
constexpr auto SaveButton = "op:UserPopup.GuestLogin";
constexpr auto RoomPlayButton = "op:RoomPopup.StartRound";
constexpr auto BingoPlayButton = "op:BingoRoomInfoPopup.PlayGame";
constexpr auto ChipStoreButton = "op:LobbyAdditionalObjectsLoader.CreateStore";
constexpr auto ChipStoreClose = "op:StoreLogic.StoreClose";
constexpr auto BoostStoreButton = "op:LobbyAdditionalObjectsLoader.CreateBoostStore";
constexpr auto BoostStoreClose = "op:BoostStoreLogic.StoreClose";
constexpr auto FriendsButton = "op:LobbyAdditionalObjectsLoader.OpenFriends";

constexpr auto BingoTutorialNext = "op:BingoTutorialSceneFirstExercise.NextStep";
constexpr auto VersionsFile = "bucket/Versions/Prod.json";
constexpr auto HourlyButton = "op:CollectablesSection.HourlyButtonPressed";
constexpr auto PlayAgainButton = "B_PlayAgain";
constexpr auto LevelUpCollect = "B_CollectLevel";
// A level that the level-up popup celebrates.
constexpr int MilestoneLevel = 15;
constexpr double Hour = 3600;
// The special rooms whose tiles lead to popups of their own.
constexpr int SpecialRooms[] = {4, 100, 101, 102, 103};

// A button that a first tap may only wake.
void TapTwice(Driver& driver, const std::string& target) {
  driver.TapWhenUsable(target);
  if (driver.IsUsable(target)) driver.Tap(target);
}

// Once the node, which is about to glide in, has come to rest where its tweens take it.
void UntilArrived(Driver& driver, const std::string& path, double seconds = 10) {
  const auto isGliding = [&] {
    const Ref<Node> node = Find(path);
    return node && IsTweening(node);
  };
  driver.Until(isGliding, path + " to set off", seconds);
  driver.Until([&] { return !isGliding(); }, path + " to come to rest", seconds);
}

// Once the animator's clip has reached that state.
void UntilInState(Driver& driver, const std::string& path, const std::string& state, double seconds = 10) {
  driver.Until(
      [&] {
        const Ref<Animator> animator = Find<Animator>(path);
        return animator && animator->IsInState(state);
      },
      path + " to reach " + state, seconds);
}

// Every room and the Bingo map's first albums are open at this level.
constexpr int Level = 15;
// Long enough for a popup's entrance and a scene's first animations to be over.
constexpr double Settle = 1;

}  // namespace

Tour::Tour(TourOptions options) : options_(std::move(options)) {}

void Tour::Snap(Driver& driver, const std::string& name) {
  for (const WindowShape& shape : WindowShapes()) {
    driver.Shot(options_.folder / (name + shape.suffix + ".png"), shape.width, shape.height);
    ++figures_.pictures;
  }
  *log_ << "shots: " << name << std::endl;
}

// The server is given the whole name too, as a social sign-in would give it, in case the field cut it.
void Tour::GiveEverything(Driver& driver) {
  const std::string id = core::PlayerStats::Id();
  for (const auto& [what, argument] : std::vector<std::pair<std::string, std::string>>{
           {"tutorials", ""}, {"level", std::to_string(Level)}, {"chips", std::to_string(options_.chips)}})
    driver.Services().Grant(id, what, argument);
  driver.Services().ChangeAccount(id, [&](server::Account& account) { account.name = options_.name; });
  core::SceneLoader::LoadSplashScene();
  driver.Step();
  SettleInLobby(driver);
}

void Tour::IntoLobby(Driver& driver) {
  SignUp(driver, options_.name);
  SettleInLobby(driver);
  GiveEverything(driver);
}

void Tour::Cards(Driver& driver) {
  driver.UntilScene(core::Scenes::Splash);
  driver.Wait(3.5);
  Snap(driver, "splash");
  driver.UntilScene(core::Scenes::Login);
  driver.Wait(Settle);
  Snap(driver, "login");
  driver.Tap(GuestButton);
  driver.TapWhenUsable("NameInputField");
  driver.Type(options_.name);
  driver.Wait(0.5);
  Snap(driver, "sign-up");
  driver.Tap(SaveButton);
  // The lobby as a newcomer first has it, once the welcome bonus that opens over it is collected.
  SettleInLobby(driver);
  Snap(driver, "first-lobby");
  GiveEverything(driver);
  Snap(driver, "card-lobby");

  OpenRoom(driver, 1);
  Snap(driver, "card-room-popup");
  if (options_.isShort) return;

  driver.Tap(RoomPlayButton);
  driver.UntilScene(core::Scenes::Transition);
  driver.Wait(0.3);
  Snap(driver, "transition");
  driver.Until([] { return Stage::SceneName() != core::Scenes::Transition; }, "the table");
  driver.UntilShown("PlayerTurnIndicator");
  driver.Wait(Settle);
  Snap(driver, "card-table");
  Play(driver);
  driver.UntilShown("VsAnimation");
  // Once the hands' marks are stamped.
  driver.Wait(6);
  Snap(driver, "card-round-end");
  PlayToEndPopup(driver);
  driver.Wait(Settle);
  Snap(driver, "card-game-ended");
  driver.TapWhenUsable("B_Lobby");
  SettleInLobby(driver);

  driver.TapWhenUsable("B_Menu");
  driver.Wait(0.5);
  Snap(driver, "card-lobby-menu");
  driver.Tap("B_CloseMenu");
  driver.TapWhenUsable("op:LobbyAdditionalObjectsLoader.OpenUserPopup");
  driver.Wait(Settle);
  Snap(driver, "profile");
  driver.TapWhenUsable("op:UserPopup.ClosePopUp");
  driver.TapWhenUsable(ChipStoreButton);
  driver.UntilUsable(ChipStoreClose);
  driver.Wait(Settle);
  Snap(driver, "chip-store");
  driver.Tap(ChipStoreClose);

  for (const std::string page : {"Settings", "Help"}) {
    driver.TapWhenUsable("B_Menu");
    driver.TapWhenUsable("B_Menu" + page);
    driver.Wait(Settle);
    Snap(driver, "menu-" + ToLower(page));
    driver.TapWhenUsable(page + "(Clone)/B_Close");
    driver.UntilGone(page + "(Clone)");
  }
  driver.TapWhenUsable(FriendsButton);
  driver.Wait(2);
  Snap(driver, "friends");
  driver.TapWhenUsable("op:Friends.ClosePopup");
  driver.TapWhenUsable("op:LobbyMenu.OpenPopup(Leaderboard)");
  driver.Wait(Settle);
  Snap(driver, "leaderboard");
}

void Tour::Bingo(Driver& driver) {
  IntoLobby(driver);
  SwitchToBingo(driver);
  Snap(driver, "bingo-lobby");
  OpenBingoRoom(driver, 1000);
  Snap(driver, "bingo-room-popup");
  if (options_.isShort) return;

  driver.Tap(BingoPlayButton);
  driver.UntilScene(core::Scenes::Transition);
  driver.Until([] { return Stage::SceneName() != core::Scenes::Transition; }, "the table");
  driver.Until([&] { return CanTakeBall(driver); }, "the player's first ball");
  driver.Wait(Settle);
  Snap(driver, "bingo-table");
  PlayToEndPopup(driver);
  driver.Wait(Settle);
  Snap(driver, "bingo-game-ended");
  driver.TapWhenUsable("B_Lobby");
  SettleInLobby(driver);

  driver.TapWhenUsable("B_Menu");
  driver.Wait(0.5);
  Snap(driver, "bingo-lobby-menu");
  driver.Tap("B_CloseMenu");
  driver.TapWhenUsable(BoostStoreButton);
  driver.UntilUsable(BoostStoreClose);
  driver.Wait(Settle);
  Snap(driver, "boost-store");
  driver.Tap(BoostStoreClose);
}

// The screens of a start that goes wrong: no connection, maintenance, and a version that must be updated.
void Tour::Troubles(Driver& driver) {
  driver.UntilScene(core::Scenes::Login);
  driver.Network().SetReachable(false);
  core::HttpRequestHelper::GetVersionsFile({});
  driver.UntilUsable("op:NoConnection.ReconnectButtonAction");
  driver.Wait(Settle);
  Snap(driver, "no-connection");
  driver.Network().SetReachable(true);
  driver.Tap("op:NoConnection.ReconnectButtonAction");
  driver.UntilScene(core::Scenes::Login);

  const std::string end = std::to_string(UtcNow().AddMinutes(90).Milliseconds());
  driver.Network().Script(VersionsFile, server::Fault::EditJson([=](Json& versions) {
                            versions
                                .Set("AndroidMaintenance", "We are polishing the tables._NEWLINE_Back soon!")
                                .Set("MaintenanceDone", end);
                          }));
  driver.Restart();
  driver.UntilShown("text:Back soon");
  driver.Wait(Settle);
  Snap(driver, "maintenance");

  driver.Network().Script(VersionsFile, server::Fault::EditJson([](Json& versions) {
                            versions.Set("AndroidBadVersions", Json::Array({Build().versionCode % 10000}));
                          }));
  driver.Restart();
  driver.UntilUsable("op:VersionControl.UpdateVersion");
  driver.Wait(Settle);
  Snap(driver, "update");
}

// The first week's gift at sign-up, then the lobby's hourly, daily and Wildo bonuses.
void Tour::Bonuses(Driver& driver) {
  SignUp(driver, options_.name);
  driver.UntilUsable("op:FirstWeekDailybonus.Collect");
  driver.Wait(Settle);
  Snap(driver, "first-week-bonus");
  TapTwice(driver, "op:FirstWeekDailybonus.Collect");
  // The prize's coins are falling as the popup's fade ends.
  driver.UntilGone("op:FirstWeekDailybonus.Collect", 5);
  Snap(driver, "first-week-collect");
  SettleInLobby(driver);
  GiveEverything(driver);

  TapTwice(driver, "op:DailyBonusLobby.OpenDailyBonusPopup");
  driver.Wait(1.1);
  Snap(driver, "daily-bonus");
  TapTwice(driver, "DailyCollectButton");
  // The chips fly to the balance, the countdown has come and the ready message has faded, and the next day's
  // is about to rise.
  driver.Wait(1.6);
  Snap(driver, "daily-bonus-collect");
  driver.Wait(2.4);
  driver.TapWhenUsable("op:DailyBonusPopup.ClosePopup");
  SettleInLobby(driver);
  // The lobby's gifts, waiting for the next day as the daily bonus does.
  driver.TapWhenUsable("GiftsNotification");
  driver.Wait(1.1);
  Snap(driver, "gifts");
  driver.Tap("op:Gifts.CloseGiftsPopup");
  driver.UntilGone("Gifts");

  // Four hourly bonuses, an hour apart, and then the Wildo's scratch card.
  for (int collect = 1; collect <= 4; ++collect) {
    TapTwice(driver, HourlyButton);
    driver.Wait(1.2);
    if (collect == 1) Snap(driver, "hourly-collect");
    driver.Wait(3);
    driver.Skip(Hour + 5);
    driver.Restart();
    SettleInLobby(driver);
  }
  Snap(driver, "wildo-bonus-ready");
  TapTwice(driver, HourlyButton);
  driver.UntilShown("WildoBonus", 10);
  // The card has slid in while the Wildo's chip began to scratch, and the prize shows once it has danced.
  UntilArrived(driver, "WildoBonus/Container");
  Snap(driver, "wildo-bonus-scratch");
  UntilInState(driver, "WildoBonus/Container/Show", "Dance");
  Snap(driver, "wildo-bonus-won");
  driver.UntilGone("WildoBonus", 10);
  SettleInLobby(driver);

  // A purchase, from the store's button to the sheet that confirms it and the chips that it brings.
  driver.TapWhenUsable(ChipStoreButton);
  driver.TapWhenUsable("op:StoreLogic.StoreButtonClick(kestrune.chips1)");
  driver.UntilUsable("B_ConfirmPurchase");
  driver.Wait(Settle);
  Snap(driver, "purchase");
  driver.Tap("B_ConfirmPurchase");
  driver.UntilUsable("B_Collect");
  driver.Wait(Settle);
  Snap(driver, "purchase-collect");
}

// A round won with rounds still to play, the level-up that the game brings, and rate-us after the next.
void Tour::Winning(Driver& driver) {
  IntoLobby(driver);
  const std::string id = core::PlayerStats::Id();
  // A won game's XP completes the level before a milestone, which the level-up popup celebrates.
  driver.Services().ChangeAccount(id, [](server::Account& account) {
    account.level = MilestoneLevel - 1;
    account.xp = server::XpAtLevel(MilestoneLevel) - 1;
  });
  core::SceneLoader::LoadSplashScene();
  driver.Step();
  SettleInLobby(driver);
  driver.Services().Arrange({.outcome = server::Outcome::Win});
  EnterRoom(driver, 1);
  Play(driver);
  driver.UntilShown("VsAnimation");
  driver.Wait(6);
  Snap(driver, "card-round-won");
  PlayUntilUsable(driver, LevelUpCollect);
  // Once the popup has grown in and the buttons behind it have come.
  driver.Wait(Settle);
  Snap(driver, "card-level-up");
  driver.Tap(LevelUpCollect);
  driver.UntilUsable(PlayAgainButton);

  // Rate-us is offered when a game reaches a new level, and the second win in a row makes it due.
  driver.Services().ChangeAccount(
      id, [](server::Account& account) { account.xp = server::XpAtLevel(account.level + 1) - 1; });
  driver.Services().Arrange({.outcome = server::Outcome::Win});
  driver.Tap(PlayAgainButton);
  driver.UntilGone(PlayAgainButton);
  PlayUntilUsable(driver, "op:RateUs.NotNow");
  driver.Wait(2);
  Snap(driver, "rate-us");
  driver.Tap("op:RateUs.NotNow");
  driver.UntilUsable("B_Lobby");
  driver.Tap("B_Lobby");
  SettleInLobby(driver);

  driver.TapWhenUsable("B_Blast");
  driver.Wait(Settle);
  Snap(driver, "blast");
}

// The special rooms' popups, the wheel at its table, and a purchase from the chip store.
void Tour::Rooms(Driver& driver) {
  IntoLobby(driver);
  for (const int room : SpecialRooms) {
    OpenRoom(driver, room);
    Snap(driver, fmt::format("room-{}-popup", room));
    driver.TapWhenUsable("op:RoomPopup.ClosePopup");
    driver.Wait(Settle);
  }
  driver.Services().Arrange({.isPlayerFirst = true, .wheelPrize = 75000});
  EnterRoom(driver, 4);
  // At rest, with the prize under the pointer, as a player reads it.
  driver.Until(
      [] {
        const Ref<Image> selected = Find<Image>("StaticTop/Selected");
        return selected && selected->IsEnabled();
      },
      "the wheel to stop");
  driver.Wait(0.3);
  Snap(driver, "wheel");
  driver.UntilShown("PlayerTurnIndicator");
  driver.TapWhenUsable("op:GameMenu.ShowHide");
  driver.Wait(0.5);
  Snap(driver, "table-menu");
}

// The tables of the special rooms from 100 up, which carry scenes of their own.
void Tour::SpecialTables(Driver& driver) {
  IntoLobby(driver);
  for (const int room : SpecialRooms) {
    if (room < 100) continue;
    EnterRoom(driver, room);
    driver.UntilShown("PlayerTurnIndicator");
    driver.Wait(Settle);
    Snap(driver, fmt::format("room-{}-table", room));
    PlayToEndPopup(driver);
    driver.TapWhenUsable("B_Lobby");
    SettleInLobby(driver);
  }
}

// What a newcomer is shown: the lobby's tour and the first mission of the card tutorial.
void Tour::Tutorials(Driver& driver) {
  SignUp(driver, options_.name);
  TapTwice(driver, "op:FirstWeekDailybonus.Collect");
  driver.UntilShown("Step1");
  driver.Wait(Settle);
  Snap(driver, "lobby-tutorial");
  driver.Tap("op:CollectablesSection.HourlyButtonPressed");
  driver.UntilShown("Step2", 5);
  driver.Wait(Settle);
  driver.Tap("op:DailyBonusLobby.OpenDailyBonusPopup");
  driver.TapWhenUsable("DailyCollectButton");
  driver.TapWhenUsable("op:DailyBonusPopup.ClosePopup");
  driver.UntilShown("Step3", 5);
  // Once the daily chips have flown to the balance, over the panel as it fades in, and their popup is gone.
  driver.UntilGone("DailyBonus", 8);
  driver.Wait(Settle);
  Snap(driver, "lobby-tutorial-tile");
  driver.TapWhenUsable("RoomTutorial(Clone)");
  driver.UntilScene("Tutorial");
  driver.Wait(1.1);
  Snap(driver, "card-tutorial");
  for (int page = 0; page < 3; ++page) {
    driver.Wait(1.1);
    driver.TapWhenUsable("op:Explanations1.ButtonClicked", 6);
  }
  driver.UntilShown("text:MISSION #1", 20);
  driver.Wait(2);
  Snap(driver, "card-tutorial-mission");
}

// Max's story in the Bingo lobby, then the Bingo tutorial's first exercise, up to the panel after its coins.
void Tour::BingoTutorial(Driver& driver) {
  SignUp(driver, options_.name);
  SettleInLobby(driver);
  driver.TapWhenUsable("op:LobbyLogic.GoToBingo");
  driver.UntilScene(core::Scenes::BingoLobby);
  driver.UntilUsable("op:BingoLobbyTutorial.Next");
  driver.Wait(Settle);
  Snap(driver, "bingo-story");
  for (int page = 0; page < 5; ++page) driver.TapWhenUsable("op:BingoLobbyTutorial.Next");
  driver.TapWhenUsable("op:BingoLobbyTutorial.OpenDailyBonusPopup");
  driver.UntilUsable("op:DailyBonusPopup.ClosePopup");
  driver.Wait(Settle);
  Snap(driver, "bingo-story-daily");
  driver.Tap("op:DailyBonusPopup.ClosePopup");
  driver.UntilGone("DailyBonus");
  for (int page = 5; page < 7; ++page) driver.TapWhenUsable("op:BingoLobbyTutorial.Next");
  SettleInLobby(driver);
  OpenBingoRoom(driver, 1000);
  driver.Tap(BingoPlayButton);
  driver.UntilScene("BingoTutorial");
  driver.UntilUsable(BingoTutorialNext);
  driver.Wait(Settle);
  Snap(driver, "bingo-tutorial");
  for (int step = 0; step < 3; ++step) driver.TapWhenUsable(BingoTutorialNext);
  driver.UntilShown("B21");
  driver.Wait(Settle);
  Snap(driver, "bingo-tutorial-practice");
  driver.Drag("B21", "PlayerSquares/9");
  driver.UntilShown("Step5", 5);
  driver.Wait(Settle);
  Snap(driver, "bingo-tutorial-done");
  // The coins come 2 s after the panel, and the next exercise 1.5 s after them.
  driver.UntilShown("FallingCoins540(Clone)", 10);
  driver.Wait(1.6);
  Snap(driver, "bingo-tutorial-next");
}

TourFigures Tour::Run(std::ostream& log) {
  log_ = &log;
  figures_ = {};
  std::filesystem::create_directories(options_.folder);
  std::vector<Part> parts = {
      {"cards", [this](Driver& driver) { Cards(driver); }},
      {"bingo", [this](Driver& driver) { Bingo(driver); }},
  };
  const std::vector<Part> longParts = {
      {"troubles", [this](Driver& driver) { Troubles(driver); }},
      {"bonuses", [this](Driver& driver) { Bonuses(driver); }},
      {"winning", [this](Driver& driver) { Winning(driver); }},
      {"rooms", [this](Driver& driver) { Rooms(driver); }},
      {"special tables", [this](Driver& driver) { SpecialTables(driver); }},
      {"tutorials", [this](Driver& driver) { Tutorials(driver); }},
      {"bingo tutorial", [this](Driver& driver) { BingoTutorial(driver); }},
  };
  if (!options_.isShort) parts.insert(parts.end(), longParts.begin(), longParts.end());
  for (const Part& part : parts) {
    TemporaryFolder folder;
    Settings settings;
    settings.dataFolder = folder.Path();
    Driver driver(settings);
    try {
      part.walk(driver);
    } catch (const std::exception& error) {
      figures_.failures.push_back(part.name + ": " + error.what());
      log << "shots: the " << part.name << " part lost its way: " << error.what() << '\n'
          << driver.Situation() << std::endl;
    }
  }
  return figures_;
}

}  // namespace shots
