/*
 * Carries out the button and animation actions of popups around the end of a round: playing again,
 * moving on, leaving and closing. Where a table exists it decides what playing again means;
 * otherwise the balance is checked here, the last match is cleared and a scene is loaded. The
 * closing actions with coins start the coin animation first and act after a short wait.
 */
#include "cards/roundend/game_actions.h"

#include "cards/roundend/round_end_manager.h"
#include "cards/table/table_logic.h"
#include "core/config/json_loader.h"
#include "core/events/game_steps_manager.h"
#include "core/events/match_manager.h"
#include "core/events/table_state.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/scenes.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/sound/sound_manager.h"

namespace cards {
namespace {

constexpr int LastRoomOnCardTable = 99;
constexpr double CoinsHeadStart = 0.5;

// Room 99 still plays in the common card scene, while from 100 on the current scene is loaded
// again.
std::string TableSceneOf(int room) { return room > LastRoomOnCardTable ? Stage::SceneName() : Scenes::Game; }

}  // namespace

REGISTER_COMPONENT(GameActions);

void GameActions::Declare(Declaration& declare) {
  declare.Operation("PlayAgain", this, &GameActions::PlayAgain);
  declare.Operation("PlayFromTransition", this, &GameActions::PlayFromTransition);
  declare.Operation("GoToNextRound", this, &GameActions::GoToNextRound);
  declare.Operation("BackToLobby", this, &GameActions::BackToLobby);
  declare.Operation("PlayBlast", this, &GameActions::PlayBlast);
  declare.Operation("ClosePopup", this, &GameActions::ClosePopup);
  declare.Operation("DestroyMe", this, &GameActions::DestroyMe);
  declare.Operation("ClosePopUpWithCoins", this, &GameActions::ClosePopUpWithCoins);
  declare.Operation("ShowCoinsAndBackToLobby", this, &GameActions::ShowCoinsAndBackToLobby);
  declare.Operation("PlayWinCoinsAnimation", this, &GameActions::PlayWinCoinsAnimation);
  declare.Operation("ShowControlsAfterPopup", this, &GameActions::ShowControlsAfterPopup);
  declare.Operation("FinishHidingMedalPopup", this, &GameActions::FinishHidingMedalPopup);
}

// Returns false, with no scene loaded, when the balance is too low, and throws for a room that is
// not configured. The game's id is cleared in either case.
bool GameActions::TryToPlayAgain(bool IsInGameScenes) {
  ErrorManager::ClientLog("Play Again Clicked");
  GameStepsManager::Shared().GameId.clear();

  const int room = Preferences::GetInt(PlayerPrefsNames::RoomNumber);
  const auto config = JsonLoader::loadingEngine().FindRoom(room);
  if (!config) throw std::runtime_error(fmt::format("Room {} is not configured", room));
  const PlayerStats& player = PlayerStats::Current();
  // The price uses the multiplier stored when the room was entered, so playing again costs the
  // same bet.
  if (player.Balance < config->BuyIn * Preferences::GetInt(PlayerPrefsNames::BetMultiplier)) {
    ErrorManager::ClientLog("Play Again InsufficientBalance");
    EventManager::TriggerEvent(eventNames::InsufficientBalance);
    return false;
  }

  MyLogger::Clear();
  // The round number and the match are reset before the load begins, so that the new scene does
  // not start from the finished game.
  Preferences::SetInt(PlayerPrefsNames::RoundNumber, 1);
  MatchManager::Shared().CurrentMatchModel.reset();
  TableState::Current().PlayerLevelWhenEnteredTheRoom = std::to_string(player.Level);
  if (IsInGameScenes) Preferences::SetInt(PlayerPrefsNames::IsPlayAgain, 1);
  Stage::LoadInBackground(IsInGameScenes ? TableSceneOf(room) : Scenes::Transition);
  return true;
}

void GameActions::PlayAgain() {
  if (const Ref<TableLogic> table = TableLogic::Current()) return table->PlayAgain();
  TryToPlayAgain(true);
}

void GameActions::GoToNextRound() { TableLogic::Current()->GoToNextRound(); }

void GameActions::BackToLobby() { TableLogic::Current()->BackToLobby(); }

void GameActions::PlayBlast(Ref<Button> btn) {
  // Keeps a second tap from starting the change of scene twice.
  if (btn) btn->SetInteractable(false);
  // Stored before the load, while the current scene is still the one to remember.
  Preferences::SetString(PlayerPrefsNames::LastSceneName, Stage::SceneName());
  Stage::Load(Scenes::Blast);
}

void GameActions::ClosePopup() {
  if (const auto overlay = Child<Image>("Overlay")) overlay->FadeTo(0, 0.3);
  // Only starts the closing animation; removing the popup is left to DestroyMe.
  Get<Animator>()->SetTrigger("Out");
}

void GameActions::DestroyMe() { Remove(); }

void GameActions::ClosePopUpWithCoins() {
  PlayWinCoinsAnimation();
  // The coins get half a second before the popup begins to fade.
  Run(WaitAndDo(CoinsHeadStart, &GameActions::ClosePopup));
}

void GameActions::ShowCoinsAndBackToLobby() {
  PlayWinCoinsAnimation();
  Run(WaitAndDo(CoinsHeadStart, &GameActions::BackToLobby));
}

Routine GameActions::WaitAndDo(double wait, void (GameActions::*action)()) {
  co_await Seconds(wait);
  (this->*action)();
}

void GameActions::PlayWinCoinsAnimation() {
  RoundEndBase::OfTable()->RestartCollectAnimations();
  SoundManager::PlayGeneralSound(GeneralSounds::ChipsEarn);
}

void GameActions::ShowControlsAfterPopup() {
  // Created beside this popup, not inside it, so that the controls do not fade or move with it.
  // They start 2000 below and slide to the parent's origin within a second.
  const Ref<Node> controls =
      Resources().LoadTemplate("Prefabs/RoundEnd/AfterPopupClosed").Create(GetNode()->Parent());
  controls->SetPosition({0, -2000});
  controls->MoveTo({}, 1);
}

void GameActions::FinishHidingMedalPopup() { RoundEndManager::OfTable()->FinishHidingMedalPopup(); }

}  // namespace cards
