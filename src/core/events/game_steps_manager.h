// The id of the game being played and how far its match has come.
#pragma once

#include <string>

#include "core/prelude.h"

namespace core {

enum class GameStatusEnum { New, MatchSent, MatchMade, Joined, Started, PlayerTurn, OpponentTurn, GameEnded };

// Lives in the persistent scene and follows the bus.
class GameStepsManager : public Component {
 public:
  struct Statics {
    // Empty between games.
    std::string GameId;
    GameStatusEnum GameStatus = GameStatusEnum::New;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  void Start() override;
};

}  // namespace core
