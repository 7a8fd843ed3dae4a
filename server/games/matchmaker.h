// Brings together two requests for the same room, round and stake, or one request and a bot.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "server/games/tables.h"

namespace server {

class Matchmaker {
 public:
  Matchmaker(Backend& backend, Tables& tables) : backend_(backend), tables_(tables) {}

  // The id of the player's request for this very round, until its game has begun or it is cancelled.
  std::optional<std::string> OpenRequest(const Entrant& entrant) const;
  // Returns the new request's id.
  std::string Add(const Entrant& entrant);
  // The game that the request has found, if any yet.
  std::optional<std::string> GameOf(const std::string& playerId, const std::string& requestId) const;
  void Cancel(const std::string& playerId, const std::string& requestId);
  // Ends the player's request, and gives up the seat at a running table.
  void Withdraw(const std::string& playerId);
  void Tick();

 private:
  struct MatchRequest {
    std::string id;
    Entrant entrant;
    DateTime made;
    // Empty while it waits.
    std::string gameId;
  };

  std::string IdPrefix() const;
  const MatchRequest* Find(const std::string& playerId, const std::string& requestId) const;

  Backend& backend_;
  Tables& tables_;
  int added_ = 0;
  // Each player's latest.
  std::map<std::string, MatchRequest> requests_;
};

// The text by which the client knows that a game or a match request is gone for good.
inline Refusal GoneForGood() { return Refusal("Failed reading events from queue", 500); }

}  // namespace server
