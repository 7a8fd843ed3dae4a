// The damaged run: a game may begin on a damaged data folder, and hears damaged replies. Whatever becomes of
// it, once the damage stops a control must lead back to a lobby, and nothing may have been written outside
// the data folder.
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/scene_loader.h"
#include "core/session/player_stats.h"
#include "drive/lobby_steps.h"
#include "server/services.h"
#include "soak/soak.h"

namespace soak {
namespace {

using namespace drive;

// Of game time, from the moment the damage stops.
constexpr double WayBackSeconds = 120;
constexpr double Glance = 0.25;
// Of real time. A step takes milliseconds, and a scene load under the sanitizers a few seconds.
constexpr double HangSeconds = 60;

struct Errand {
  // Moves the clock on first, so that a bonus is due.
  double skip = 0;
  std::vector<std::string> taps;
};

// Errands in a lobby that call what a game does not: the bonuses, the stores, the leaderboard, the
// friends, the profile and a rewarded video.
const std::vector<Errand>& Errands() {
  static const std::vector<Errand> errands = {
      {.skip = 3700, .taps = {"op:CollectablesSection.HourlyButtonPressed"}},
      {.skip = 86500, .taps = {"op:DailyBonusLobby.OpenDailyBonusPopup"}},
      {.taps = {"op:LobbyAdditionalObjectsLoader.CreateStore"}},
      {.taps = {"op:LobbyAdditionalObjectsLoader.CreateBoostStore"}},
      {.taps = {"op:LobbyMenu.ShowHideMenu", "op:LobbyMenu.OpenPopup(Leaderboard)"}},
      {.taps = {"op:LobbyAdditionalObjectsLoader.OpenFriends"}},
      {.taps = {"op:LobbyAdditionalObjectsLoader.OpenUserPopup"}},
      {.taps = {"op:RewardedAd.WatchAd"}},
  };
  return errands;
}

// What closes what an errand opened.
const std::vector<std::string>& Closers() {
  static const std::vector<std::string> closers = {"op:StoreLogic.StoreClose",
                                                   "op:BoostStoreLogic.StoreClose", "op:UserPopup.ClosePopUp",
                                                   "op:StorePopups.CloseFailPopup", "B_Close"};
  return closers;
}

// Long enough for a reply, and for the rewarded video to end.
constexpr double ErrandSeconds = 6;

}  // namespace

void Soak::StartWatching() {
  // The enclosure holds the client's copy of the content too.
  folderWatch_.emplace(std::vector<FilePath>{enclosure_->Root()}, std::vector<FilePath>{options_.dataFolder});
  stepWatch_ = std::make_unique<StepWatch>(HangSeconds, [this] {
    ReportCrash("a hang, no step for a minute");
    std::fprintf(stderr, "latest damage:");
    for (const std::string& damage : damage_.Latest()) std::fprintf(stderr, "\n  %s", damage.c_str());
    std::fprintf(stderr, "\n");
  });
  driver_->GetWorld()->SetStepHook([this](const std::function<void()>& step) {
    stepWatch_->Stepped();
    step();
  });
}

void Soak::PlayDamagedGame(GamePlan plan) {
  plan_ = plan;
  damage_.SetOn(true);
  try {
    if (damage_.IsStoreDue()) {
      driver_->Restart([this] { damage_.DamageStore(options_.dataFolder); });
      SettleInLobby(*driver_);
    }
    RunErrand();
    PlayGame(plan);
  } catch (const std::exception&) {
    // The damage may well spoil a game: what matters is the way back once it stops.
  }
  damage_.SetOn(false);
  faults_.SetOn(false);
  FindWayToLobby();
  CheckWritesOutside();
  RepairPlayer();
  faults_.SetOn(true);
}

void Soak::RunErrand() {
  const Errand& errand = Errands()[damage_.PickErrand(Errands().size())];
  if (errand.skip > 0) driver_->Skip(errand.skip);
  for (const std::string& tap : errand.taps) {
    driver_->Wait(2);
    if (driver_->IsUsable(tap)) driver_->Tap(tap);
  }
  driver_->Wait(ErrandSeconds);
  for (double waited = 0; waited < Driver::Patience; waited += Glance) {
    const auto closer =
        std::ranges::find_if(Closers(), [this](const auto& it) { return driver_->IsUsable(it); });
    if (closer == Closers().end()) break;
    driver_->Tap(*closer);
    driver_->Wait(1);
  }
  SettleInLobby(*driver_);
}

void Soak::FindWayToLobby() {
  driver_->MakeCurrent();
  const double start = RunSeconds();
  while (!core::SceneLoader::IsInLobby()) {
    if (RunSeconds() - start > WayBackSeconds)
      throw SoakFailure(fmt::format(
          "a dead end: once the damage stopped, nothing led back to a lobby in {:.0f} s", WayBackSeconds));
    driver_->Wait(Glance);
    TakeWayBack();
  }
  try {
    SettleInLobby(*driver_);
  } catch (const DriveError&) {
    // A lobby was reached; its popups may still be those of a damaged start.
  }
}

bool Soak::TakeWayBack() {
  try {
    if (driver_->IsUsable("op:UserPopup.GuestLogin")) {
      driver_->Tap("NameInputField");
      driver_->Type("Soak");
      driver_->Tap("op:UserPopup.GuestLogin");
      return true;
    }
    return TapWayBack();
  } catch (const DriveError&) {
    // It moved away between the look and the tap.
    return false;
  }
}

void Soak::CheckWritesOutside() {
  const std::vector<std::string> changes = folderWatch_->Changes();
  if (!changes.empty()) Fail("a write outside the data folder", changes);
}

// A damaged data folder may have cost the client its player, and a new guest took its place.
void Soak::RepairPlayer() {
  driver_->MakeCurrent();
  if (core::PlayerStats::Id() == playerId_ || !Services().FindAccount(core::PlayerStats::Id())) return;
  OpenEveryRoom();
  try {
    ReloadLobby();
  } catch (const DriveError&) {
    // The next game begins from wherever this left it.
  }
}

}  // namespace soak
