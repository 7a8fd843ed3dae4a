/*
 * Settles at creation whether the stored room's next game is a tutorial, and builds further
 * content from templates under one container node when it is asked for. The round-end creators
 * make a new node at each call, while the insufficient-balance popup is made once and then shown
 * and hidden. Two events drive that popup: one shows it and starts listening for its closing, and
 * the closing hides it and brings the game-ended popup back.
 */
#include "cards/roundend/game_additional_objects_loader.h"

#include "cards/roundend/round_end_manager.h"
#include "cards/table/table_logic.h"
#include "core/events/event_manager.h"
#include "core/session/room_keys.h"
#include "core/sound/sound_manager.h"

namespace cards {

REGISTER_COMPONENT(GameAdditionalObjectsLoader);

// Room 1 with a games-played count of 0 or 1 answers true; a count of 2, or another room, answers
// false.
bool GameAdditionalObjectsLoader::IsTutorialGame() {
  return Preferences::GetInt(PlayerPrefsNames::RoomNumber) == 1 &&
         Preferences::GetInt(RoomKeys::GamesPlayedKeyBuilder(1)) <= 1;
}

void GameAdditionalObjectsLoader::Declare(Declaration& declare) {
  declare.Field("AdditionalObjectsContainer", AdditionalObjectsContainer);
}

// Settled here, because the table's components read it when they start.
void GameAdditionalObjectsLoader::OnCreate() {
  TableLogic::Shared().IsTutorial = IsTutorialGame();
  if (!AdditionalObjectsContainer) AdditionalObjectsContainer = GetNode();
}

void GameAdditionalObjectsLoader::Start() {
  EventManager::StartListening(eventNames::InsufficientBalance,
                               {this, &GameAdditionalObjectsLoader::ShowInsufficientBalancePopup});
  if (TableLogic::Shared().IsTutorial) Create("Prefabs/GameTutorial");
}

Ref<Node> GameAdditionalObjectsLoader::Create(std::string_view resource) const {
  return Resources().LoadTemplate(resource).Create(AdditionalObjectsContainer);
}

// The node takes the bare name because RoundEndBase::OfTable finds a round end by it.
Ref<Node> GameAdditionalObjectsLoader::CreateRoundEnd(const std::string& name) const {
  const Ref<Node> roundEnd = Create("Prefabs/RoundEnd/" + name);
  roundEnd->SetName(name);
  return roundEnd;
}

Ref<RoundEndManager> GameAdditionalObjectsLoader::CreateRoundEndAnimations() {
  return CreateRoundEnd("RoundEndAnimations")->Get<RoundEndManager>();
}

Ref<RoundEndBase> GameAdditionalObjectsLoader::CreateBingoRoundEndAnimations() {
  return CreateRoundEnd("BingoRoundEndAnimations")->Get<RoundEndBase>();
}

void GameAdditionalObjectsLoader::ShowInsufficientBalancePopup() {
  if (!InsufficientBalancePopup) {
    InsufficientBalancePopup = Create("Prefabs/InsufficientBalance");
    InsufficientBalancePopup->Child<Button>("GetChipsButton")
        ->Clicked.Add({this, [] { TableLogic::Current()->InsufficientBalanceBackToLobby(); }});
  }
  SoundManager::PlayLobbySound(LobbySounds::InsufficientBalance);
  InsufficientBalancePopup->SetActive(true);
  // The reference is empty when no game-ended popup is up, so there may be nothing to move out.
  if (const Ref<Node> gameEnded = RoundEndBase::Shared().GameEndedPopup) {
    gameEnded->Get<Animator>()->SetTrigger("Out");
  }
  // Dropping an earlier registration first keeps the handler registered once, however often the
  // popup is shown before it is closed.
  EventManager::StopListening(eventNames::InsufficientBalancePopupClosed, this);
  EventManager::StartListening(eventNames::InsufficientBalancePopupClosed,
                               {this, &GameAdditionalObjectsLoader::CloseInsufficientBalancePopup});
}

void GameAdditionalObjectsLoader::CloseInsufficientBalancePopup() {
  InsufficientBalancePopup->SetActive(false);
  Run(ShowGameEndedPopup());
  EventManager::StopListening(eventNames::InsufficientBalancePopupClosed, this);
}

// Activating it again plays its opening once more.
Routine GameAdditionalObjectsLoader::ShowGameEndedPopup() {
  const Ref<Node> gameEnded = RoundEndBase::Shared().GameEndedPopup;
  if (!gameEnded) co_return;
  gameEnded->SetActive(false);
  co_await Seconds(0.5);
  gameEnded->SetActive(true);
}

}  // namespace cards
