/*
 * Sends a match request, polls the matcher until a game is named, joins that game and announces
 * each stage on the event bus. Control runs from MakeMatchEvent through MatchCallback, which
 * stores CurrentMatchModel, to MatchQueryEvent, which needs that model, and on to JoinGame and
 * GameJoinEventCallback. The request and its cancellation are state of the run, kept in Statics
 * and LatestRequest, while the poll and the join are bound to one instance. Steps that throw while
 * reading a reply end in a reported error and the Restart event.
 */
#include "core/events/match_manager.h"

#include "core/events/game_steps_manager.h"
#include "core/events/table_state.h"
#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"

namespace core {
namespace {

// Compared with the "type" of a refusal, so the values must stay those that the server sends.
enum RefusalType { InsufficientBalance = 1, OutOfDate = 2 };

// Only the answer to the latest request counts.
struct LatestRequest {
  // Goes up by one with each MakeMatchEvent. An answer brings along the number it was sent under,
  // so with request 5 out, the answer to request 4 is dropped.
  int number = 0;
  bool isCancelled = false;
};

void ReportAndRestart(std::string_view message, std::string_view details) {
  ErrorManager::ClientError(message, details);
  EventManager::TriggerEvent(eventNames::Restart);
}

// A match that cannot go on ends with the restart popup.
void GuardMatchStep(std::string_view message, const std::string& status, const std::string& res,
                    const std::function<void()>& step) {
  // Guard has already reported the failure when it answers false, so just the event is left to
  // raise.
  if (!Guard(message, ReplyDetails(status, res) + ", error: ", step))
    EventManager::TriggerEvent(eventNames::Restart);
}

std::string RequestId(const Json& reply) { return reply["matchRequest"]["id"].AsString(); }

void MatchCallback(const std::string& status, const std::string& res) {
  // Cleared before anything can fail or return, so a lost, refused or unreadable answer also ends
  // the waiting.
  MatchManager::Shared().IsMatchRequestWasSent = false;
  if (IsFailedRequest(status, res)) return ReportAndRestart("MatchCallback error", ReplyDetails(status, res));

  GuardMatchStep("MatchCallback error", status, res, [&] {
    const Json reply = Json::Parse(res);
    if (IsRefusal(reply)) return FollowRefusal(reply, SceneLoader::LoadLobbyScene);

    const std::string id = RequestId(reply);
    // Stored before MatchRequestWasMade is raised, because MatchQueryEvent takes the request's id
    // from here.
    MatchManager::Shared().CurrentMatchModel = MatcherQueryModel{PlayerStats::Id(), id};
    ErrorManager::ClientLog("MakeMatchEvent response", "matchRequest: " + id);
    EventManager::TriggerEvent(eventNames::MatchRequestWasMade);
  });
}

// The player has left, so a failure or a refusal no longer matters.
void CancelAnsweredRequest(const std::string& res) {
  // The text may come from a failed request and be no JSON at all, so it is parsed without
  // throwing, and without a "matchRequest" there is nothing to cancel.
  const std::optional<Json> reply = TryParseObject(res);
  if (reply && reply->Has("matchRequest")) HttpRequestHelper::CancelMatchEvent({RequestId(*reply)}, {});
}

}  // namespace

void MatchManager::MakeMatchEvent(int room, int round) {
  // Replaces the whole state, so the model of an earlier request is gone before the new one is
  // sent.
  Shared() = {.IsMatchRequestWasSent = true};
  LatestRequest& latest = RunState<LatestRequest>();
  // Naming just the number puts isCancelled back to false for the new request.
  latest = {.number = latest.number + 1};
  ErrorManager::ClientLog("MakeMatchEvent",
                          fmt::format("user = {}, room = {}, round = {}", PlayerStats::Id(), room, round));

  const MatchEventModel request{.user = PlayerStats::Id(),
                                .ref_token = PlayerStats::RefToken(),
                                .room = room,
                                .round = round,
                                .betMultiplier = Preferences::GetInt(PlayerPrefsNames::BetMultiplier),
                                .ab_test = PlayerStats::Current().AbTest};
  // The number is captured by value, since the shared one moves on with the next request.
  const auto answered = [number = latest.number](const std::string& status, const std::string& res) {
    // Checked before isCancelled, because that flag speaks for the latest request alone.
    if (RunState<LatestRequest>().number != number) return;
    if (RunState<LatestRequest>().isCancelled) return CancelAnsweredRequest(res);
    MatchCallback(status, res);
  };
  // Owned by the run, so that the answer still arrives after a change of scene. The same callback
  // takes failures, which is why MatchCallback starts with IsFailedRequest.
  const CallbackWithStatusFunction callback{RunOwner(), answered};
  HttpRequestHelper::MakeMatchEvent(request, callback, AsFailure(callback));
}

// An answered request has a model and is cancelled here. For an unanswered one the flag makes the
// callback cancel it once the reply brings the id.
void MatchManager::CancelMatchEvent() {
  RunState<LatestRequest>().isCancelled = true;
  if (const auto& model = Shared().CurrentMatchModel)
    HttpRequestHelper::CancelMatchEvent({model->matchRequest}, {});
  // Must come last, as it empties the model that the cancellation reads.
  Shared() = {};
}

// Needs a current request: value() throws when CurrentMatchModel is empty.
void MatchManager::MatchQueryEvent() {
  HttpRequestHelper::MatchQueryEvent(Shared().CurrentMatchModel.value(),
                                     {this, &MatchManager::MatchQueryEventCallback});
}

void MatchManager::MatchQueryEventCallback(const std::string& status, const std::string& res) {
  if (IsFailedRequest(status, res)) {
    // A failed poll is reported without a restart and leaves the model in place, so the same
    // request can be polled again.
    return ErrorManager::ClientError("MatchQueryEvent Callback bad response", ReplyDetails(status, res));
  }
  ErrorManager::ClientLog("MatchRequest res: " + res);

  GuardMatchStep("MatchQueryEventCallback error", status, res, [&] {
    const Json reply = Json::Parse(res);
    const Json& events = reply["events"];
    // The last event names the game: of three events it is the one at index 2.
    const std::string& game = events.At(events.Size() - 1)["event"]["game"].AsString();
    // Two polls may both be answered with the same game, and the second must not join it again.
    if (game == GameStepsManager::Shared().GameId) {
      return ErrorManager::ClientLog("Duplicated MatchQueryEventCallback", "GameId: " + game);
    }
    // Set before JoinGame, which reads the id from there, and it is also what the duplicate check
    // compares with.
    GameStepsManager::Shared().GameId = game;
    EventManager::TriggerEvent(eventNames::MatchWasMade);
    JoinGame();
  });
}

void MatchManager::JoinGame() {
  const PlayerStats& player = PlayerStats::Current();
  const GameJoinEventModel join{.user = PlayerStats::Id(),
                                .level = player.Level,
                                .ab_test = player.AbTest,
                                .image = PlayerStats::Image(),
                                .isMale = PlayerStats::IsMale(),
                                .game = GameStepsManager::Shared().GameId,
                                .lastMedal = player.LastMedal,
                                .betMultiplier = Preferences::GetInt(PlayerPrefsNames::BetMultiplier),
                                .room = Preferences::GetInt(PlayerPrefsNames::RoomNumber)};
  ErrorManager::ClientLog("Joining game", "GameId: " + join.game);
  const CallbackWithStatusFunction callback{this, &MatchManager::GameJoinEventCallback};
  HttpRequestHelper::GameJoin(join, callback, AsFailure(callback));
}

void MatchManager::GameJoinEventCallback(const std::string& status, const std::string& res) {
  // A status that is not empty means failure, so the text is parsed just when it is empty. Failure
  // and unreadable text both leave no reply.
  const std::optional<Json> reply = status.empty() ? TryParseObject(res) : std::nullopt;
  // A refused join leads to the restart popup, unlike a refused match request, which goes through
  // FollowRefusal.
  if (!reply || IsRefusal(*reply)) return ReportAndRestart("MatchCallback error", ReplyDetails(status, res));

  GuardMatchStep("MatchCallback error", status, res, [&] {
    PlayerStats::GameJoined(*reply);
    EventManager::TriggerEvent(eventNames::GameJoined);
    // Later rounds leave the promotion from round 1 as it is.
    if (Preferences::GetInt(PlayerPrefsNames::RoundNumber) == 1) TakeGamePromotion(*reply);
    ErrorManager::ClientLog("Game Joined");
  });
}

bool IsRefusal(const Json& reply) { return reply.Has("status") && reply["status"] == Json(false); }

// Type 2 goes to the splash. Type 1 with room 3 stores 3 in OpenInfoPopup and 1 in
// OpenInsufficientBalance, then calls loadLobby. Both preferences are written before the lobby
// loads.
void FollowRefusal(const Json& reply, void (*loadLobby)()) {
  const int type = reply.IntOr("type");
  if (type == OutOfDate) return SceneLoader::LoadSplashScene();
  if (type != InsufficientBalance) return;

  const int room = reply["room"].AsInt();
  ErrorManager::ClientError(
      "Match request with insufficient balance",
      fmt::format("client balance: {}, room: {}", PlayerStats::Current().Balance, room));
  Preferences::SetInt(PlayerPrefsNames::OpenInfoPopup, room);
  Preferences::SetInt(PlayerPrefsNames::OpenInsufficientBalance, 1);
  loadLobby();
}

void TakeGamePromotion(const Json& reply) {
  std::optional<Promotion>& promotion = TableState::Current().GamePromotion;
  // Emptied first, so that a reply with a missing, null or unreadable promotion does not keep the
  // previous one.
  promotion.reset();
  if (reply.Has("promotion") && !reply["promotion"].IsNull())
    promotion = Promotion::FromJson(reply["promotion"], LocalNow());
}

}  // namespace core
