// The records of a table's stream that both games share, and the turns.
#include "cards/table/opening.h"
#include "cards/table/opponent.h"
#include "cards/table/player_timer.h"
#include "cards/table/table_logic.h"
#include "cards/table/wheel_of_fortune.h"
#include "core/assets/assets_manager.h"
#include "core/config/room_config.h"
#include "core/events/game_events_manager.h"
#include "core/events/game_steps_manager.h"
#include "core/events/latency_check_manager.h"
#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_stats.h"

namespace cards {
namespace {

// From here on a picture's number is a social-network user id.
constexpr uint64_t FirstProfilePicture = 10001;

// The bank arrives in thousandths of a second, so 15900 gives the timer 15.
void TakeTimeBank(const Ref<PlayerTimer>& timer, const GameJoinResponseModel& join) {
  // In whole seconds, so a bank of less than one leaves the timer's own as it is.
  timer->SetTimeBankRemainingTime(join.timeBank / 1000);  // NOLINT(bugprone-integer-division)
}

}  // namespace

// A handler that finishes at once comes back here from inside the loop, which then simply goes on.
void TableLogic::NextEvent() {
  // FinishEvent clears IsProcessingEvent before it calls here, so a nested call can simply return:
  // the outer loop tests that flag again and takes the next record, and the stack does not grow
  // with the stream.
  if (isDispatching) return;
  isDispatching = true;
  // The guard clears the flag on each way out, including the early return on an empty stream. A
  // flag left set would turn away all later calls.
  const ScopeGuard done([this] { isDispatching = false; });
  // IsProcessingEvent stays true while a record is still playing over several frames. The loop
  // ends then, and the FinishEvent of that record starts it again.
  while (!IsProcessingEvent && !isRoundEnded && !isLeaving) {
    const std::optional<GameEvent> event = gameEventsManager->TakeNextEvent();
    if (!event) return;
    // Set before Play, because a handler may finish before Play returns. Set afterwards, it would
    // undo that handler's FinishEvent and the table would stay busy.
    IsProcessingEvent = true;
    // A record that cannot be played is reported, and the table goes on with the next one.
    try {
      Play(*event);
    } catch (const std::exception& error) {
      ErrorManager::ClientError("Error in NextEvent", error.what());
      // Clearing the flag is enough here, as the loop itself goes on to the next record.
      IsProcessingEvent = false;
    }
  }
}

void TableLogic::Play(const GameEvent& event) {
  const bool isShared = Dispatch(
      event,
      [this](const GameJoinResponseModel& join) {
        ErrorManager::ClientLog("GameJoinResponseModel", join.ToString());
        Run(JoinEvent(join));
      },
      [this](const GameQuitEventModel& quit) { GameQuit(quit); });
  // A record that neither the shared handlers nor PlayEvent takes is finished at once, so that it
  // cannot hold up the stream.
  if (!isShared && !PlayEvent(event)) FinishEvent();
}

// A handler that takes a record must come here when its playing is over, or the records behind it
// wait. The flag has to fall before NextEvent, whose loop would otherwise not run.
void TableLogic::FinishEvent() {
  IsProcessingEvent = false;
  NextEvent();
}

// The record is taken by value, since the coroutine can outlive the event in NextEvent's loop.
// Only the player's own join is finished here; the opponent's is finished by
// FinishedHidingOppeningPopup.
Routine TableLogic::JoinEvent(GameJoinResponseModel join) {
  if (!IsPlayer(join.user)) co_return OpponentJoined(join);
  isJoined_ = true;
  // CoverBoard sends no report before the join, so a hold that began earlier is reported now.
  if (!coveringTips_.empty()) ReportHold();
  OnPlayerJoined();
  TakeTimeBank(playerTimer, join);
  co_await EndOfFrame();
  FinishEvent();
}

// Errors while filling in the opponent are reported and go no further, because the steps below
// lead to the FinishEvent of this record.
void TableLogic::OpponentJoined(const GameJoinResponseModel& join) {
  try {
    Opponent->Init(join);
    TakeTimeBank(opponentTimer, join);
  } catch (const std::exception& error) {
    ErrorManager::ClientError("Error in JoinEvent 1",
                              fmt::format("{}, image: {}", error.what(), join.ToString()));
  }
  RevealOpponent(join);
  OnOpponentJoined();
  TableState::Current().IsOpponentBot = join.isBot;

  // In the tutorial the record finishes without waiting for the popup. Otherwise it stays open
  // until the event says that the popup is gone.
  if (Shared().IsTutorial) return FinishedHidingOppeningPopup();
  EventManager::StartListening(eventNames::FinishedHidingOpennigPopup,
                               {this, &TableLogic::FinishedHidingOppeningPopup});
}

// Numbers below 10001 go straight to the popup, and so does a picture that equals the player's
// own. Any other number, such as 10001 itself, is a user id whose picture is requested first, and
// HideOpeningPopup takes the answer.
void TableLogic::RevealOpponent(const GameJoinResponseModel& join) {
  if (join.image < FirstProfilePicture || join.image == PlayerStats::Image()) {
    return OpeningPopup->Hide(join.image, join.imageType, join.isMale);
  }
  try {
    HttpRequestHelper::GetPlayerProfilePicture(std::to_string(join.image), false,
                                               {this, &TableLogic::HideOpeningPopup});
  } catch (const std::exception& error) {
    ErrorManager::ClientError("Error in JoinEvent 2", fmt::format("{}, image: {}", error.what(), join.image));
    // A request that cannot even be made is treated like a picture that did not load, so the popup
    // still closes.
    HideOpeningPopup(false);
  }
}

void TableLogic::HideOpeningPopup(bool isPictureLoaded) {
  // The answer to the picture request can come after StopPlay has destroyed the popup.
  if (!OpeningPopup) return;
  if (isPictureLoaded)
    return OpeningPopup->Hide(Opponent->ImageIndex, ImageType::UserFbImage, Opponent->IsMale);
  OpeningPopup->Hide(Random().Int(1, 20), ImageType::Avatar, Random().Chance(0.5));
}

void TableLogic::FinishedHidingOppeningPopup() {
  ErrorManager::ClientLog("FinishedHidingOppeningPopup");
  // The listener goes first, so that a second raising of the event cannot finish some later
  // record. GameTutorial raises the same event.
  EventManager::StopListening(eventNames::FinishedHidingOpennigPopup, this);
  Opponent->Show();
  FinishEvent();
}

void TableLogic::BeginRound(const std::string& game, double prize) {
  const GameStepsManager::Statics& steps = GameStepsManager::Shared();
  if (game != steps.GameId) {
    // The table stays busy: nothing that follows in another game's stream can be played.
    const std::string text = fmt::format("Wrong game id, expected: {}, received: {}", steps.GameId, game);
    return EventManager::TriggerEvent(eventNames::ErrInternal, {text});
  }
  // A game that has already started needs neither wheel nor opening, so the record is finished at
  // once.
  if (steps.GameStatus >= GameStatusEnum::Started) return FinishEvent();
  // The wheel needs a room with a random prize, the first round and a bundle that is ready. The
  // game does not wait for the bundle.
  const bool hasWheel =
      Room().IsRandomPrize && RoundNumber == 1 && AssetsManager::IsBundleReady(AssetsNames::wheeloffortune);
  // StartGameAfterWheel is called from here only if no wheel was put up; otherwise the wheel's
  // closing event calls it.
  if (!hasWheel || !ShowWheel(prize)) StartGameAfterWheel();
}

bool TableLogic::ShowWheel(double prize) {
  // Declared outside the try block so that the handler can remove a wheel that was created but
  // could not be set up.
  Ref<Node> wheel;
  try {
    wheel =
        AssetsManager::GetAssetBundle(AssetsNames::wheeloffortune).LoadTemplate("Prefab").Create(GetNode());
    wheel->Get<WheelOfFortune>()->Set(Room().RandomPrizeAmounts, Room().RandomPrizeWedges, prize);
  } catch (const std::exception& error) {
    ErrorManager::ClientError("Failed to create wheel of fortune", error.what());
    Destroy(wheel);
    return false;
  }
  EventManager::StartListening(eventNames::FinishedHidingWheelOfFortune,
                               {this, &TableLogic::StartGameAfterWheel});
  return true;
}

bool TableLogic::IsPlayerTurn() { return TableState::Current().IsPlayerTurn; }
bool TableLogic::IsPlayer(const std::string& user) { return user == PlayerId(); }
void TableLogic::SetTurn(const std::string& user) { TableState::Current().IsPlayerTurn = IsPlayer(user); }
std::string TableLogic::PlayerId() { return PlayerStats::Id(); }
std::string TableLogic::OpponentId() { return cards::Opponent::Shared().Id; }

void TableLogic::ShowTurnIndicator(bool isShow) {
  if (!TurnIndicator) return;
  TurnIndicator->SetBool("IsShow", isShow);
  TurnIndicator->SetBool("IsPlayerTurn", IsPlayerTurn());
}

// The clock stops with the first tip and runs again when the last one is lifted. With "intro" and
// "wildo" both up, lifting "intro" changes nothing. Lifting a tip that is not up is ignored, so
// callers need not keep track.
void TableLogic::CoverBoard(std::string_view tip, bool isCovered) {
  const bool wasHeld = !coveringTips_.empty();
  if (isCovered) {
    coveringTips_.emplace(tip);
  } else if (const auto found = coveringTips_.find(tip); found != coveringTips_.end()) {
    coveringTips_.erase(found);
  }
  const bool isHeld = !coveringTips_.empty();
  if (isHeld == wasHeld) return;
  isHeld ? playerTimer->Pause() : playerTimer->Continue();
  // Before the player's join only the timer is paused; JoinEvent sends the report later.
  if (isJoined_) ReportHold();
}

void TableLogic::ReportHold() {
  // The number rises with each report, which gives the reports an order of their own.
  HttpRequestHelper::GameHold(
      {PlayerStats::Id(), GameStepsManager::Shared().GameId, !coveringTips_.empty(), ++holdReports_});
}

void TableLogic::StartTurnTimer(double eventTimeInMilli) {
  // The countdown starts with the time already spent: an event stamped 10000 and handled at server
  // time 12500 gives 2.5 seconds.
  const double elapsed = (LatencyCheckManager::ServerNow() - eventTimeInMilli) / 1000;
  if (IsPlayerTurn()) opponentTimer->Stop();
  (IsPlayerTurn() ? playerTimer : opponentTimer)->StartCountDown(elapsed);
}

void TableLogic::Bump(const Ref<Animator>& zone) {
  zone->SetBool("IsDone", false);
  zone->Play("Empty");
}

// The side that is not on turn is darkened.
void TableLogic::ChangeOverlay() { SetOverlays(!IsPlayerTurn(), IsPlayerTurn()); }
void TableLogic::StopOverlay() { SetOverlays(false, false); }

void TableLogic::SetOverlays(bool isPlayerDark, bool isOpponentDark) {
  ZoneOverlay->SetEnabled(isPlayerDark);
  Opponent->ZoneOverlay->SetEnabled(isOpponentDark);
}

// The time bank is read at the moment of sending, so the action carries what the player has left
// then.
void TableLogic::SendAction(std::string actionName, const ActionPayload& payload) {
  gameEventsManager->SendActionEvent({.user = PlayerId(),
                                      .game = GameStepsManager::Shared().GameId,
                                      .actionName = std::move(actionName),
                                      .timeBank = playerTimer->TimeBankRemainingTime(),
                                      .payload = payload});
}

void TableLogic::ReportFailedDrop(const std::vector<std::string>& payload, const std::exception& error) {
  std::string details = "Payload: ";
  for (const std::string& item : payload) details += item + ", ";
  EventManager::TriggerEvent(eventNames::ErrUnknown,
                             {"Exception in FinishedDraggingEvent", details + ". Message: " + error.what()});
}

void TableLogic::StopPlay() {
  // Set before the event is raised, so that a listener that finishes a record cannot make
  // NextEvent take another one.
  isRoundEnded = true;
  EventManager::TriggerEvent(eventNames::GameEnded);
  ShowTurnIndicator(false);
  PlayerZoneAnimator->SetBool("IsDone", true);
  opponentTimer->Stop();
  playerTimer->Stop();
  StopOverlay();
  // An opponent who never joined leaves the popup open, over the round's end.
  Destroy(OpeningPopup ? OpeningPopup->GetNode() : Ref<Node>());
}

}  // namespace cards
