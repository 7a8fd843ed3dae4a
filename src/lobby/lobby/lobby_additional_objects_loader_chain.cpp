// The one-time popups with which a lobby opens. Each step hands over to the next when its popup closes.
#include "core/assets/assets_manager.h"
#include "core/events/event_manager.h"
#include "core/session/lobby_services.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/session/room_keys.h"
#include "lobby/bonus/admin_bonus.h"
#include "lobby/bonus/invite_bonus.h"
#include "lobby/lobby/lobby_additional_objects_loader.h"

namespace lobby {
namespace {

using Loader = LobbyAdditionalObjectsLoader;

// What the end of the chain needs to know of a lobby.
struct Welcome {
  const char* tutorial;
  const char* arrow;
  const char* firstRoom;
  Vec2 arrowPosition;
};
constexpr Welcome CardWelcome{"Prefabs/LobbyTutorial", "Prefabs/PickCard", "Room1", {-300, 157}};
constexpr Welcome BingoWelcome{"Prefabs/BingoLobbyTutorial", "Prefabs/PickCardLeft", "1000", {450, 100}};

// The two lobbies keep this progress in different places: for bingo the mere presence of a stored
// key counts, for cards the step number must have reached LobbyTutorialDone.
bool HasSeenTutorial(bool isBingo) {
  return isBingo ? Preferences::Has(PlayerPrefsNames::BingoIsSeenLobbyTutorial)
                 : PlayerStats::Current().LobbyTutorialStep >= PlayerStats::LobbyTutorialDone;
}

// A bonus whose bundle is not ready is passed over but not lost: it stays in PlayerStats, as only
// ShowAdminBonus empties it.
bool HasAdminBonus() {
  const PlayerStats& player = PlayerStats::Current();
  return (player.ReturningUserBonus || player.AdminBonus) &&
         AssetsManager::IsBundleReady(AssetsNames::adminbonus);
}

bool IsNewToFirstRoom(bool isBingo) {
  return isBingo ? PlayerStats::Current().Level == 1
                 : Preferences::GetInt(RoomKeys::GamesPlayedKeyBuilder(1)) == 0;
}

}  // namespace

void Loader::OnNext(const char* event, void (Loader::*step)()) {
  EventManager::StartListening(event, Callback<>{this, [this, event, step] {
                                                   // Listening must stop before the step runs.
                                                   // ShowAdminBonus can call OnNext for the same event
                                                   // again, and stopping afterwards would remove the
                                                   // listener it has just added.
                                                   EventManager::StopListening(event, this);
                                                   (this->*step)();
                                                 }});
}

void Loader::ShowInviteBonus() {
  const int amount = PlayerStats::Current().InviteBonus;
  // The step after each popup is chosen as it opens: a grant that comes meanwhile waits for the next visit.
  const auto next = HasAdminBonus() ? &Loader::ShowAdminBonus : &Loader::CheckWeeklyAndTutorial;
  // With no bonus to show, the next step runs at once, since no popup will raise the closing event
  // that OnNext waits for.
  if (amount <= 0 || !AssetsManager::IsBundleReady(AssetsNames::invitebonus)) return (this->*next)();

  const Template popup = AssetsManager::GetAssetBundle(AssetsNames::invitebonus).LoadTemplate("InviteBonus");
  popup.Create(GetNode())->Get<InviteBonus>()->BonusAmount = amount;
  OnNext(eventNames::InviteBonusClosed, next);
}

void Loader::ShowAdminBonus() {
  PlayerStats& player = PlayerStats::Current();
  const bool isReturning = player.ReturningUserBonus.has_value();
  // A reference, so that emptying it below empties the player's own record and not a copy.
  std::optional<AdminBonusModel>& held = isReturning ? player.ReturningUserBonus : player.AdminBonus;
  if (!held) return CheckWeeklyAndTutorial();

  const Template popup = AssetsManager::GetAssetBundle(AssetsNames::adminbonus).LoadTemplate("AdminBonus");
  // Hands the bonus to the popup and clears it in one go, so that the same bonus is not shown
  // twice.
  popup.Create(GetNode())->Get<AdminBonus>()->data = std::exchange(held, std::nullopt);
  // With both bonuses held, the first pass shows the returning player's and picks this method
  // again; the second pass finds that one empty, shows the operators' gift and moves on to the
  // weekly bonus.
  const bool isAdminNext = isReturning && player.AdminBonus;
  OnNext(eventNames::AdminBonusClosed,
         isAdminNext ? &Loader::ShowAdminBonus : &Loader::CheckWeeklyAndTutorial);
}

void Loader::CheckWeeklyAndTutorial() {
  if (!RunState<FirstWeekBonusService>().HasData()) return LoadLobbyTutorial();
  // Subscribed before the popup exists, so that even an event raised during its creation moves the
  // chain on.
  OnNext(eventNames::FirstWeekDailyBonusCollected, &Loader::LoadLobbyTutorial);
  CreatePopup("Prefabs/FirstWeekDailybonus");
}

void Loader::LoadLobbyTutorial() {
  const Template tutorial = Resources().LoadTemplate((IsBingoLobby ? BingoWelcome : CardWelcome).tutorial);
  // A template that fails to load is treated like a tutorial already seen, which leaves only the
  // arrow to consider.
  if (tutorial && !HasSeenTutorial(IsBingoLobby)) {
    // LobbyTutorial raises this event in Skip, just before it destroys itself.
    OnNext(eventNames::TutorialSkip, &Loader::ShowArrowOnRoom1);
    tutorial.Create(AdditionalObjectsContainer);
  } else if (IsNewToFirstRoom(IsBingoLobby)) {
    ShowArrowOnRoom1();
  }
}

void Loader::ShowArrowOnRoom1() {
  const Welcome& welcome = IsBingoLobby ? BingoWelcome : CardWelcome;
  // If the first room's node is not in the scene, the chain ends without an arrow.
  if (const Ref<Node> room = Find(welcome.firstRoom))
    Resources().LoadTemplate(welcome.arrow).Create(room)->SetPosition(welcome.arrowPosition);
}

}  // namespace lobby
