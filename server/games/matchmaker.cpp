/*
 * Keeps one request per player and finds games for them. Add seats a newcomer at once with a
 * waiting request for the same room, round and multiplier, and Tick gives a bot to whoever has
 * waited long enough. Both write the table's id into the stored request, where GameOf finds it. A
 * seated request stays in the map until it is withdrawn or replaced by the player's next one.
 */
#include "server/games/matchmaker.h"

namespace server {

constexpr double SecondsBeforeBot = 2;

std::optional<std::string> Matchmaker::OpenRequest(const Entrant& entrant) const {
  const auto found = requests_.find(entrant.playerId);
  if (found == requests_.end() || !found->second.entrant.ticket.IsForSameRoundAs(entrant.ticket))
    return std::nullopt;

  const MatchRequest& request = found->second;
  if (request.gameId.empty()) return request.id;
  const Table* table = tables_.Find(request.gameId);
  // A table that can no longer be found counts as begun, so the old id is not handed out again.
  const bool hasBegun = !table || table->SeatAt(table->SideOf(entrant.playerId).value()).hasJoined;
  return hasBegun ? std::nullopt : std::optional(request.id);
}

std::string Matchmaker::Add(const Entrant& entrant) {
  MatchRequest request{IdPrefix() + std::to_string(++added_), entrant, backend_.Now()};
  for (auto& [playerId, other] : requests_) {
    if (other.gameId.empty() && other.entrant.ticket.IsForSameRoundAs(entrant.ticket)) {
      request.gameId = other.gameId = tables_.Seat(other.entrant, entrant).Id();
      break;
    }
  }
  return (requests_[entrant.playerId] = request).id;
}

std::optional<std::string> Matchmaker::GameOf(const std::string& playerId,
                                              const std::string& requestId) const {
  // A request of this run that has been withdrawn may still have a poll under way, which is no fault.
  if (!requestId.starts_with(IdPrefix())) throw GoneForGood();
  const MatchRequest* request = Find(playerId, requestId);
  if (!request || request->gameId.empty()) return std::nullopt;
  return request->gameId;
}

void Matchmaker::Cancel(const std::string& playerId, const std::string& requestId) {
  // The id has to match, or a late cancel of an older request would end the newer one that
  // replaced it.
  if (Find(playerId, requestId)) Withdraw(playerId);
}

void Matchmaker::Withdraw(const std::string& playerId) {
  requests_.erase(playerId);
  if (Table* table = tables_.LatestOf(playerId)) table->Leave(table->SideOf(playerId).value());
}

void Matchmaker::Tick() {
  for (auto& [playerId, request] : requests_) {
    if (request.gameId.empty() && backend_.Now() >= request.made.AddSeconds(SecondsBeforeBot)) {
      request.gameId = tables_.Seat(request.entrant, std::nullopt).Id();
    }
  }
}

// In run 7 the third request is "match-7-3". GameOf goes by the run number to tell ids of another
// run.
std::string Matchmaker::IdPrefix() const { return "match-" + std::to_string(backend_.run) + "-"; }

const Matchmaker::MatchRequest* Matchmaker::Find(const std::string& playerId,
                                                 const std::string& requestId) const {
  const auto found = requests_.find(playerId);
  return found != requests_.end() && found->second.id == requestId ? &found->second : nullptr;
}

}  // namespace server
