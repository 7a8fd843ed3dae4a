// A table's link to its game: the match, the event stream and the player's actions.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/events/game_event_polling_manager.h"
#include "core/events/match_manager.h"

namespace core {

class GameEventsManager : public Component {
 public:
  void Declare(Declaration& declare) override;

  // The records not yet played, oldest first. `LongPollFinished` tells of new ones.
  std::deque<GameEvent>& EvenetsList() { return gameEventPollingManager.EvenetsList; }
  int HeardItems() const { return gameEventPollingManager.HeardItems(); }
  std::optional<GameEvent> TakeNextEvent();

  void MakeMatchEvent(int room, int round) { MatchManager::MakeMatchEvent(room, round); }
  // Waits for the match request's id, follows it to the join and then starts the stream.
  void MatchQueryEvent();
  // Stops following the match and cancels its request.
  void CancelMatchEvent();
  void StartTutorial(int gameNumber);
  void StartBingoTutorial(int gameNumber);
  bool IsJoined() const { return isJoined; }

  // Stamps the action with the server's time. After a Wildo or robber move it waits for that move's reply.
  void SendActionEvent(ActionEvent actionEvent);

  Ref<TurnTimer> OpponentTimer;

 private:
  Routine WaitForMatchRequestResponseThenQuery();
  void GameJoined();
  void StartTutorialCallback(const std::string& status, const std::string& res);
  void TutorialStarted(const Json& reply);
  Routine WaitForResponse(ActionEvent actionEvent);
  void PostAction(const ActionEvent& actionEvent, bool holdsLaterActions);

  // Exists while a match is being followed; its polls and its join end with it.
  std::unique_ptr<MatchManager> matchManager;
  Running waitingForRequest;
  GameEventPollingManager gameEventPollingManager;
  bool isJoined = false;
  bool isWaitingForResponse = false;
};

}  // namespace core
