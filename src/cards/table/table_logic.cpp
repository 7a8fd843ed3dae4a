/*
 * Carries a table from setup to the way out: it reads room and round from the preferences, follows
 * the match, and leaves for the next round or the lobby. The preferences and the shared match
 * state link one round's scene to the next, so they are updated before a new scene loads.
 * SettleRound decides whether the game is over, and RoundFinished acts on that. The ways out share
 * `isLeaving`, which lets only the first of them load a scene.
 */
#include "cards/table/table_logic.h"

#include <cmath>

#include "cards/roundend/game_actions.h"
#include "cards/table/opening.h"
#include "cards/table/opponent.h"
#include "cards/table/player_timer.h"
#include "core/assets/assets_manager.h"
#include "core/config/json_loader.h"
#include "core/events/game_events_manager.h"
#include "core/events/game_steps_manager.h"
#include "core/events/table_state.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/back_to_lobby.h"
#include "core/scenes/scenes.h"
#include "core/session/attribution_events.h"
#include "core/session/lobby_services.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/social/facebook_events.h"
#include "platform/io/device.h"

namespace cards {
namespace {

constexpr int CenterSlotCount = 5;
constexpr int FirstRoomWithOwnScene = 100;

}  // namespace

void TableLogic::Declare(Declaration& declare) {
  declare.Field("playerTimer", playerTimer);
  declare.Field("opponentTimer", opponentTimer);
  declare.Field("gameEventsManager", gameEventsManager);
  declare.Field("PlayerZoneAnimator", PlayerZoneAnimator);
  declare.Field("OpeningPopup", OpeningPopup);
  declare.Field("BackToLobbyScript", BackToLobbyScript);
  declare.Field("ZoneOverlay", ZoneOverlay);
  declare.Field("TurnIndicator", TurnIndicator);
  declare.Operation("RoundFinished", this, &TableLogic::RoundFinished);
  declare.Operation("CancelMatch", this, &TableLogic::CancelMatch);
}

bool TableLogic::BeginSetUp(std::string_view errorText) {
  Device::KeepScreenAwake(true);
  TableState::Current().IsOpponentBot = false;
  TableState::Current().IsPlayerTurn = false;
  MyLogger::SetDebugEnabled(true);
  // Room and round are read inside the guard, so the rest of the setup must not go on after a
  // false answer.
  const bool isRead = Guard(errorText, [this] {
    Find<Text>("PlayerName")->SetText(PlayerStats::Name());
    RoundNumber = Preferences::GetInt(PlayerPrefsNames::RoundNumber);
    RoomNumber = Preferences::GetInt(PlayerPrefsNames::RoomNumber);
    // Later rounds belong to the same game and are not counted as new starts.
    if (RoundNumber == 1) RunState<RateUsService>().GameStarted();
  });
  if (!isRead) EventManager::TriggerEvent(eventNames::Oops);
  return isRead;
}

void TableLogic::LoadAdditions() {
  const std::string bundle = RoomBundleName("_additions");
  // For room 7 this is "room7_additions". The table does without the additions when the bundle is
  // not ready.
  if (!AssetsManager::IsBundleReady(bundle)) return;
  Guard("Error loading additions", [&] {
    const Ref<Node> additions =
        AssetsManager::GetAssetBundle(bundle).LoadTemplate("Prefab").Create(Child("TopLayer"));
    additions->SetPosition({0, 0});
    additions->SetName("Additions");
  });
}

void TableLogic::ShowPlayerAvatar() const { Find<Image>("PlayerAvatar")->SetSprite(PlayerStats::Avatar()); }

void TableLogic::FollowMatch() {
  const MatchManager::Statics& match = MatchManager::Shared();
  // A request already sent, or a match already held, is not asked for again; the query below goes
  // out in either case.
  if (!match.IsMatchRequestWasSent && !match.CurrentMatchModel) {
    gameEventsManager->MakeMatchEvent(RoomNumber, RoundNumber);
  }
  gameEventsManager->MatchQueryEvent();
  // Quit reads this to tell a match that can be cancelled from a table that never asked for one.
  isFollowingMatch = true;
}

void TableLogic::CountTableStart(std::string_view key, const std::string& tenthEvent) {
  const int starts = Preferences::GetInt(key) + 1;
  Preferences::SetInt(key, starts);
  // Equality rather than "at least" reports the milestone once: the eleventh start passes by.
  if (starts != 10) return;
  TrackPlayerMilestone(tenthEvent);
  FacebookEvents::LogEvent(tenthEvent);
}

void TableLogic::TakeSeat() {
  // Appended in order, so the index in `CenterSlots` is the number in the node's name. A second
  // call would add the five again.
  for (int slot = 0; slot < CenterSlotCount; ++slot)
    CenterSlots.push_back(Find(fmt::format("Center{}", slot)));
  Opponent = Find<cards::Opponent>("Opponent");
  Find<Text>("PlayerZone/Player/Zone/Level/LevelText")
      ->SetText(TableState::Current().PlayerLevelWhenEnteredTheRoom);
  // Comes last, because a record may need the slots and the opponent's box found above.
  EventManager::StartListening(eventNames::LongPollFinished, {this, &TableLogic::NextEvent});
}

void TableLogic::ShowOpeningPopup() { OpeningPopup->Show(RoomNumber, RoundNumber, Room().Rounds); }

bool TableLogic::TakeIsPlayAgain() {
  // Only the key's presence counts, not its value. Removing it keeps the next table from taking
  // itself for a replay.
  const bool isPlayAgain = Preferences::Has(PlayerPrefsNames::IsPlayAgain);
  Preferences::Remove(PlayerPrefsNames::IsPlayAgain);
  return isPlayAgain;
}

std::string TableLogic::RoomBundleName(std::string_view suffix) const {
  return fmt::format("room{}{}", RoomNumber, suffix);
}

void TableLogic::StoreLevelPercent() {
  Preferences::SetFloat(PlayerPrefsNames::PlayerLevelPercent, std::abs(PlayerStats::NextLevellPercent()));
}

const RoomConfig& TableLogic::Room() const {
  const auto room = JsonLoader::loadingEngine().FindRoom(RoomNumber);
  if (!room) throw std::runtime_error(fmt::format("Room {} is not configured", RoomNumber));
  return *room;
}

void TableLogic::SettleRound(bool isWon) {
  // In a room of three rounds, a win in round 2 goes on, while a win in round 3 or any loss ends
  // the game. A loss is settled without looking the room up.
  IsGameOver = !isWon || RoundNumber == Room().Rounds;
  if (IsGameOver) RunState<RateUsService>().GameEnded(isWon);
}

// Relies on SettleRound having run: `IsGameOver` starts as false, which leads to the next round.
void TableLogic::RoundFinished() { IsGameOver ? BackToLobby() : GoToNextRound(); }

void TableLogic::GoToNextRound() {
  if (isLeaving || std::exchange(IsGoToNextRoundClicked, true)) return;
  isLeaving = true;
  ++RoundNumber;
  ErrorManager::ClientLog("GoToNextRound",
                          fmt::format("RoomNumber: {}, RoundNumber: {}", RoomNumber, RoundNumber));
  GameStepsManager::Shared().GameId.clear();
  // The next scene learns its round from here, in BeginSetUp.
  Preferences::SetInt(PlayerPrefsNames::RoundNumber, RoundNumber);
  // A model left behind would make FollowMatch take the finished match for the new one and ask for
  // none.
  MatchManager::Shared().CurrentMatchModel.reset();
  // Rooms below 100 share one scene; from 100 on, the current scene is loaded again.
  Stage::Load(RoomNumber < FirstRoomWithOwnScene ? Scenes::Game : Stage::SceneName());
}

void TableLogic::BackToLobby() {
  if (std::exchange(isLeaving, true)) return;
  ErrorManager::ClientLog("BackToLobby Clicked");
  GameStepsManager::Shared().GameId.clear();
  // Uses FindRoom and not Room(), which throws: a room without configuration must not keep the
  // player at the table. The bundle list is then empty.
  const auto room = JsonLoader::loadingEngine().FindRoom(RoomNumber);
  BackToLobbyScript->GoBackToLobby(room ? room->NeededBundle : std::vector<std::string>());
}

void TableLogic::PlayAgain() {
  // Takes the attempt's answer, so after a refusal the other ways out still work.
  if (!isLeaving) isLeaving = GameActions::TryToPlayAgain(true);
}

void TableLogic::CancelMatch() {
  gameEventsManager->CancelMatchEvent();
  BackToLobby();
}

void TableLogic::InsufficientBalanceBackToLobby() {
  ErrorManager::ClientLog("InsufficientBalanceBackToLobby");
  // Both notes for the lobby are stored before BackToLobby starts to leave.
  Preferences::SetInt(PlayerPrefsNames::OpenStore, 1);
  Preferences::SetInt(PlayerPrefsNames::OpenInfoPopup, RoomNumber);
  BackToLobby();
}

void TableLogic::Quit() {
  if (isLeaving) return;
  const std::string& game = GameStepsManager::Shared().GameId;
  // Without a game id there is no game to give up, and a round that has ended needs no quit.
  if (!isRoundEnded && !game.empty()) {
    // Built before the last line of this method, because BackToLobby clears the id that `game`
    // refers to.
    const GameQuitEventModel quit{.user = PlayerStats::Id(), .game = game, .cause = "force"};
    HttpRequestHelper::GameQuit(quit, {RunOwner(), [](const std::string&, const std::string&) {}});
  }
  // CancelMatch goes on to the lobby itself, so both branches end there.
  isFollowingMatch && !gameEventsManager->IsJoined() ? CancelMatch() : BackToLobby();
}

}  // namespace cards
