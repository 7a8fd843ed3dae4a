// Reads one game's event stream by long polling.
#pragma once

#include <deque>
#include <string>

#include "core/events/game_events.h"
#include "core/events/table_state.h"
#include "core/net/request_models.h"

namespace core {

// Raises `LongPollFinished` after each reply. Polling ends with the player's totals, with a scene load, and
// when the server no longer knows the game.
class GameEventPollingManager : public Object {
 public:
  // The timer may be empty.
  void Init(const Ref<TurnTimer>& opponentTimer);
  void MakeLongPoll();
  // The offset of the latest item heard: how many of the stream's items have come.
  int HeardItems() const { return LastEvent; }

  // In stream order. The poller appends; the table controller removes.
  std::deque<GameEvent> EvenetsList;

 private:
  void LongPollCallback(const std::string& status, const std::string& res);
  void PollFailed(const std::string& status, const std::string& res);
  void NothingNew();
  void ReadItems(const Json& reply);
  void ReadItem(const Json& item);
  void PollAgain();
  Routine PollAgainAfterGivingUp();
  void LevelWasLoaded(const std::string& scene);

  int LastEvent = 0;
  bool IsMakeLongPoll = false;
  Ref<TurnTimer> OpponentTimer;
  GameEventModel model;
};

}  // namespace core
