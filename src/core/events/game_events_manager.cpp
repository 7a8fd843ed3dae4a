/*
 * Leads a table from its match or tutorial to the running event stream and sends the player's
 * actions. Both ways meet in `GameJoined`, which starts the poller once; from then on records wait
 * in the poller's queue until they are taken out. Actions leave through `SendActionEvent`, where
 * `isWaitingForResponse` holds back those made while a Wildo or robber move awaits its reply.
 */
#include "core/events/game_events_manager.h"

#include "core/events/game_steps_manager.h"
#include "core/events/latency_check_manager.h"
#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scenes.h"
#include "core/session/player_stats.h"

namespace core {
namespace {

// The choice that follows such a move means nothing to the server until it has the move.
bool IsWildoOrRobberMove(const ActionEvent& action) {
  const int value = action.payload.card.value;
  return action.actionName == "move" && (value == CardValue::Wildo || value == CardValue::Robber);
}

}  // namespace

REGISTER_COMPONENT(GameEventsManager);

void GameEventsManager::Declare(Declaration& declare) { declare.Field("OpponentTimer", OpponentTimer); }

std::optional<GameEvent> GameEventsManager::TakeNextEvent() {
  if (EvenetsList().empty()) return std::nullopt;
  // Moved out before the pop, which destroys the front element.
  GameEvent next = std::move(EvenetsList().front());
  EvenetsList().pop_front();
  return next;
}

void GameEventsManager::MatchQueryEvent() {
  // Ends a wait left by an earlier call, so that two can't start queries side by side.
  waitingForRequest.Stop();
  matchManager = std::make_unique<MatchManager>();
  EventManager::StartListening(eventNames::GameJoined, {this, &GameEventsManager::GameJoined});
  waitingForRequest = Run(WaitForMatchRequestResponseThenQuery());
}

Routine GameEventsManager::WaitForMatchRequestResponseThenQuery() {
  // Held by reference, so the check in each frame sees a model that was set in the meantime.
  const std::optional<MatcherQueryModel>& model = MatchManager::Shared().CurrentMatchModel;
  while (!model) co_await EndOfFrame();
  ErrorManager::ClientLog(fmt::format("Starting MatchQueryEvent {} {}", model->matchRequest, model->offset));
  matchManager->MatchQueryEvent();
}

void GameEventsManager::CancelMatchEvent() {
  // Without the listener, a join that still comes in can't start the stream of a cancelled match.
  EventManager::StopListening(eventNames::GameJoined, this);
  waitingForRequest.Stop();
  matchManager.reset();
  MatchManager::CancelMatchEvent();
}

void GameEventsManager::GameJoined() {
  // A tutorial can get here twice, through the event and through the direct call. The second must
  // not start another poll.
  if (std::exchange(isJoined, true)) return;
  EventManager::StopListening(eventNames::GameJoined, this);
  gameEventPollingManager.Init(OpponentTimer);
  gameEventPollingManager.MakeLongPoll();
}

void GameEventsManager::StartTutorial(int gameNumber) {
  const CallbackWithStatusFunction callback{this, &GameEventsManager::StartTutorialCallback};
  HttpRequestHelper::StartTutorial(gameNumber, callback, AsFailure(callback));
}

void GameEventsManager::StartBingoTutorial(int gameNumber) {
  const CallbackWithStatusFunction callback{this, &GameEventsManager::StartTutorialCallback};
  HttpRequestHelper::StartBingoTutorial(gameNumber, callback, AsFailure(callback));
}

void GameEventsManager::StartTutorialCallback(const std::string& status, const std::string& res) {
  const std::optional<Json> reply = status.empty() ? TryParseObject(res) : std::nullopt;
  if (reply && IsRefusal(*reply)) return FollowRefusal(*reply, [] { Stage::Load(Scenes::MainMenu); });
  if (reply && reply->Has("gameId")) return TutorialStarted(*reply);

  ErrorManager::ClientError("StartTutorialCallback returned unexpected values", ReplyDetails(status, res));
  EventManager::TriggerEvent(eventNames::Oops);
}

void GameEventsManager::TutorialStarted(const Json& reply) {
  // Comes first because `GameJoined` makes the poller read this id.
  GameStepsManager::Shared().GameId = reply["gameId"].AsString();
  TakeGamePromotion(reply);
  EventManager::TriggerEvent(eventNames::GameJoined);
  PlayerStats::GameJoined(reply);
  GameJoined();
}

void GameEventsManager::SendActionEvent(ActionEvent actionEvent) {
  // Stamped before any wait, so a held action keeps the time at which it was made.
  actionEvent.serverTime = LatencyCheckManager::ServerNow();
  if (isWaitingForResponse) {
    Run(WaitForResponse(std::move(actionEvent)));
    return;
  }
  // A Wildo move turns this true, the choice of value that follows is held, and the move's reply
  // lets it be posted at the end of a frame.
  isWaitingForResponse = IsWildoOrRobberMove(actionEvent);
  PostAction(actionEvent, isWaitingForResponse);
}

Routine GameEventsManager::WaitForResponse(ActionEvent actionEvent) {
  while (isWaitingForResponse) co_await EndOfFrame();
  PostAction(actionEvent, false);
}

// However the move ends, it lets the held actions go: a table that stays mute would be worse.
void GameEventsManager::PostAction(const ActionEvent& actionEvent, bool holdsLaterActions) {
  const auto release = [this, holdsLaterActions] {
    // Only the move that set the flag clears it; the reply to an earlier action must not let the
    // held ones go too soon.
    if (holdsLaterActions) isWaitingForResponse = false;
  };
  const auto actionCallBack = [release](const std::string& status, const std::string& res) {
    release();
    if (!IsFailedRequest(status, res)) return;
    EventManager::TriggerEvent(eventNames::ErrUnknown, {"ActionCallBack returned unexpected values",
                                                        "status: " + status, "res: " + res});
  };
  HttpRequestHelper::Action(actionEvent, {this, actionCallBack}, {this, release});
}

}  // namespace core
