#include "drive/lobby_steps.h"

#include <algorithm>

#include "core/scenes/scene_loader.h"
#include "core/session/player_stats.h"
#include "server/services.h"

namespace drive {
namespace {

constexpr auto PlayButton = "op:RoomPopup.StartRound";
constexpr auto ProfileButton = "op:LobbyAdditionalObjectsLoader.OpenUserPopup";

// The controls that get a player past each thing that a lobby can open by itself, in the order to try them.
const std::vector<std::string>& WaysPastPopups() {
  static const std::vector<std::string> targets = {
      "op:InsufficientBalance.Close",   "op:InviteBonus.Collect",     "op:AdminBonus.Collect",
      "op:FirstWeekDailybonus.Collect", "op:FirstWeekGifts.Collect",  "op:FirstWeekGifts.NextClick",
      "op:LobbyTutorial.Skip",          "op:BingoLobbyTutorial.Skip", "op:InAppPopup.Close(true)",
      "op:PersonalOfferPopup.Close",
  };
  return targets;
}

// A collected bonus leaves the lobby free while its chips fly, but the next popup is still to come.
bool IsBonusUnderWay() {
  return Find("AdditionalObjects/CoinsAnimation") || Find("FirstWeekDailybonus(Clone)");
}

void UntilInLobby(Driver& driver) {
  driver.Until([] { return core::SceneLoader::IsInLobby(); }, "a lobby");
}

}  // namespace

void SignUp(Driver& driver, const std::string& name) {
  driver.TapWhenUsable("op:UserPopup.PlayAsGuest");
  driver.TapWhenUsable("NameInputField");
  driver.Type(name);
  driver.TapWhenUsable("op:UserPopup.GuestLogin");
  UntilInLobby(driver);
}

void SettleInLobby(Driver& driver) {
  constexpr double Glance = 0.25;
  // Longer than the pause between two popups.
  constexpr double Quiet = 1;
  UntilInLobby(driver);
  double quietFor = 0;
  for (double waited = 0; quietFor < Quiet; waited += Glance) {
    if (waited > Driver::Patience) throw DriveError("the lobby's popups did not end");
    driver.Wait(Glance);
    const auto way =
        std::ranges::find_if(WaysPastPopups(), [&](const auto& it) { return driver.IsUsable(it); });
    if (way != WaysPastPopups().end()) driver.Tap(*way);
    const bool isQuiet =
        way == WaysPastPopups().end() && driver.IsUsable(ProfileButton) && !IsBonusUnderWay();
    quietFor = isQuiet ? quietFor + Glance : 0;
  }
}

void StartInLobby(Driver& driver, const PlayerOptions& options) {
  SignUp(driver, options.name);
  std::vector<std::pair<std::string, std::string>> grants;
  if (options.tutorialsDone) grants.emplace_back("tutorials", "");
  if (options.level) grants.emplace_back("level", std::to_string(*options.level));
  if (options.chips) grants.emplace_back("chips", std::to_string(*options.chips));
  // A bonus that is collected on the way in would change the chips, so those come after it.
  if (options.chips) SettleInLobby(driver);
  for (const auto& [what, argument] : grants)
    driver.Services().Grant(core::PlayerStats::Id(), what, argument);
  if (!grants.empty()) {
    core::SceneLoader::LoadSplashScene();
    driver.Step();
  }
  SettleInLobby(driver);
}

void OpenRoom(Driver& driver, int room) {
  driver.TapWhenUsable(fmt::format("Room{}", room));
  driver.UntilUsable(PlayButton);
  driver.Wait(0.5);
}

void EnterRoom(Driver& driver, int room) {
  OpenRoom(driver, room);
  driver.Tap(PlayButton);
  driver.UntilScene(core::Scenes::Transition);
  driver.Until([] { return Stage::SceneName() != core::Scenes::Transition; }, "the table");
}

}  // namespace drive
