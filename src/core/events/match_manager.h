// Takes a player from the wish for a game to a joined one.
#pragma once

#include <optional>
#include <string>

#include "core/net/request_models.h"
#include "core/prelude.h"

namespace core {

// A match request belongs to the run, so the scene that makes it may end before it is answered. Following
// it to the join belongs to one instance, and ends with it.
class MatchManager : public Object {
 public:
  struct Statics {
    // From sending a request until it is answered, refused or lost.
    bool IsMatchRequestWasSent = false;
    std::optional<MatcherQueryModel> CurrentMatchModel;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  static void MakeMatchEvent(int room, int round);
  // Cancels the current request; one that is still unanswered is cancelled as soon as its id is known.
  static void CancelMatchEvent();

  // Polls the matcher for the current request, joins the game that it names and raises `GameJoined`.
  void MatchQueryEvent();

 private:
  void MatchQueryEventCallback(const std::string& status, const std::string& res);
  void JoinGame();
  void GameJoinEventCallback(const std::string& status, const std::string& res);
};

// Whether the server's reply to a match request or a tutorial start is a refusal.
bool IsRefusal(const Json& reply);
// Goes to the splash, or through `loadLobby` to the insufficient-balance popup, as the refusal's type says.
void FollowRefusal(const Json& reply, void (*loadLobby)());
// Makes the reply's promotion, or none, that of the game.
void TakeGamePromotion(const Json& reply);

}  // namespace core
