/*
 * Lets the bus set the shared game status, one status per event followed. The latest event wins
 * whatever came before, and `New`, `PlayerTurn` and `OpponentTurn` are not set here.
 */
#include "core/events/game_steps_manager.h"

#include "core/events/event_manager.h"

namespace core {

REGISTER_COMPONENT(GameStepsManager);

void GameStepsManager::Start() {
  const auto follow = [this](std::string_view eventName, GameStatusEnum status) {
    EventManager::StartListening(eventName, {this, [status] { Shared().GameStatus = status; }});
  };
  follow(eventNames::MatchRequestWasMade, GameStatusEnum::MatchSent);
  follow(eventNames::MatchWasMade, GameStatusEnum::MatchMade);
  follow(eventNames::GameJoined, GameStatusEnum::Joined);
  follow(eventNames::GameStarted, GameStatusEnum::Started);
  follow(eventNames::GameEnded, GameStatusEnum::GameEnded);
}

}  // namespace core
