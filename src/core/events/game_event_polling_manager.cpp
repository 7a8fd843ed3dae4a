/*
 * Asks for the game's stream again and again and turns the replies into queued records. `Init`
 * sets the user and game, `MakeLongPoll` sends `LastEvent` as the offset, and the callback reads
 * the reply, raises `LongPollFinished` and polls again. `IsMakeLongPoll` keeps this circle going:
 * clearing it lets the request under way finish but starts no other.
 */
#include "core/events/game_event_polling_manager.h"

#include "core/events/game_steps_manager.h"
#include "core/events/stream_parser.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/net/match_requests.h"
#include "core/session/player_stats.h"

namespace core {
namespace {

// True in the last five seconds of a bot's turn while its timer still counts. An empty timer gives
// false.
bool IsBotStalling(const Ref<TurnTimer>& timer) {
  constexpr double lastSeconds = 5;
  const TableState& table = TableState::Current();
  return !table.IsPlayerTurn && table.IsOpponentBot && timer && timer->IsCounting() &&
         timer->SecondsLeft() < lastSeconds;
}

}  // namespace

void GameEventPollingManager::Init(const Ref<TurnTimer>& opponentTimer) {
  OpponentTimer = opponentTimer;
  model = {.user = PlayerStats::Id(), .game = GameStepsManager::Shared().GameId};
  ErrorManager::ClientLog("Started long polling", "GameId: " + model.game);
  Stage::SceneLoaded().Add({this, &GameEventPollingManager::LevelWasLoaded});
}

void GameEventPollingManager::MakeLongPoll() {
  IsMakeLongPoll = true;
  model.offset = LastEvent;
  HttpRequestHelper::LongPoll(model, {this, &GameEventPollingManager::LongPollCallback},
                              {this, [this] { RunFor(this, PollAgainAfterGivingUp()); }});
}

void GameEventPollingManager::LongPollCallback(const std::string& status, const std::string& res) {
  const std::optional<Json> reply = status.empty() ? TryParseObject(res) : std::nullopt;
  if (!reply) return PollFailed(status, res);

  if (IsPollReply(*reply)) {
    NothingNew();
  } else {
    ErrorManager::ClientLog("Polling response", res);
    ReadItems(*reply);
    EventManager::TriggerEvent(eventNames::LongPollFinished);
  }
  PollAgain();
}

void GameEventPollingManager::PollFailed(const std::string& status, const std::string& res) {
  ErrorManager::ClientError("LongPollCallback error",
                            fmt::format("{}, offset: {}", ReplyDetails(status, res), LastEvent));
  // The one failure that ends polling, matched by the server's exact text. If that wording
  // changes, this must change with it, or the poller keeps asking for a game that is gone.
  const bool isGameGone = status == "Failed reading events from queue";
  if (!isGameGone) PollAgain();
}

void GameEventPollingManager::NothingNew() {
  if (IsBotStalling(OpponentTimer)) ErrorManager::ClientError("Bot failed to move");
  EventManager::TriggerEvent(eventNames::LongPollFinished);
  ErrorManager::ClientLog("LongPollCallback poll", fmt::format("offset: {}", LastEvent));
}

// A broken item drops the rest of its reply, and the next poll asks again from there.
void GameEventPollingManager::ReadItems(const Json& reply) {
  try {
    for (const Json& item : reply["events"].Items()) {
      ReadItem(item);
      // Moves on only after the item was read, so a broken one is asked for again. With
      // `LastEvent` 4 and items 4, 5 and a broken 6, item 4 is skipped, 5 is handled and the next
      // poll sends 5. Taking the larger offset keeps a repeated item from moving it back.
      LastEvent = std::max(LastEvent, item["offset"].AsInt());
    }
  } catch (const std::exception& error) {
    EventManager::TriggerEvent(eventNames::ErrUnknown,
                               {error.what(), fmt::format("after offset {}", LastEvent)});
  }
}

void GameEventPollingManager::ReadItem(const Json& item) {
  if (!item.Has("event")) return ErrorManager::ClientError("eventsArray contains an empty event");
  if (item["offset"].AsInt() <= LastEvent) return MyLogger::Debug("Polling event was already parsed");

  const Json& event = item["event"];
  if (event["type"].AsString() == "userUpdates") {
    // The player's totals end the polling, yet later items of this reply are still read.
    IsMakeLongPoll = false;
    PlayerStats::GameEnded(event["payload"]);
  } else if (std::optional<GameEvent> record = ParseGameEvent(event, model.user)) {
    EvenetsList.push_back(std::move(*record));
  }
}

void GameEventPollingManager::PollAgain() {
  if (IsMakeLongPoll) MakeLongPoll();
}

Routine GameEventPollingManager::PollAgainAfterGivingUp() {
  co_await Seconds(SecondsBeforePollingAgain);
  // Goes through `PollAgain`, which looks at the flag after the wait, so a scene loaded meanwhile
  // ends the polling.
  PollAgain();
}

void GameEventPollingManager::LevelWasLoaded(const std::string&) {
  IsMakeLongPoll = false;
  Stage::SceneLoaded().Remove(this);
}

}  // namespace core
