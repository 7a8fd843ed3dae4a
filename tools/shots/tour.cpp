#include "shots/tour.h"

#include <filesystem>
#include <ostream>

#include "core/scenes/scene_loader.h"
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "drive/lobby_steps.h"
#include "drive/play.h"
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

// Every room and the Bingo map's first albums are open at this level.
constexpr int Level = 15;
// Long enough for a popup's entrance and a scene's first animations to be over.
constexpr double Settle = 1;

}  // namespace

const std::vector<WindowShape>& WindowShapes() {
  static const std::vector<WindowShape> shapes = {
      {"", 1280, 720},
      {"-4x3", 960, 720},
      {"-21x9", 1680, 720},
  };
  return shapes;
}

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
  driver.Until([] { return core::SceneLoader::IsInLobby(); }, "a lobby");
  driver.Wait(Settle);
  Snap(driver, "first-lobby");
  SettleInLobby(driver);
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

TourFigures Tour::Run(std::ostream& log) {
  log_ = &log;
  figures_ = {};
  std::filesystem::create_directories(options_.folder);
  const std::vector<Part> parts = {
      {"cards", [this](Driver& driver) { Cards(driver); }},
      {"bingo", [this](Driver& driver) { Bingo(driver); }},
  };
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
