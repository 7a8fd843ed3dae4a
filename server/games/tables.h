// The tables of this run: seating players and bots at new ones, finding them, and clearing them away.
#pragma once

#include <deque>
#include <map>
#include <memory>

#include "server/games/table.h"

namespace server {

// A player who wants a round.
struct Entrant {
  std::string playerId;
  Ticket ticket;
};

class Tables {
 public:
  explicit Tables(Backend& backend) : backend_(backend) {}

  // A bot takes the second seat when nobody else does.
  Table& Seat(const Entrant& first, const std::optional<Entrant>& second);
  Table& SeatTutorial(const Entrant& entrant, int gameNumber);

  Table* Find(const std::string& gameId) const;
  Table* LatestOf(const std::string& playerId) const;
  void Arrange(Arrangement arrangement) { arrangements_.push_back(std::move(arrangement)); }
  void Tick();

 private:
  Arrangement NextArrangement();
  // `tutorialGame` is 0 for a match.
  Table& Open(std::vector<Entrant> entrants, Arrangement plan, int tutorialGame);

  Backend& backend_;
  int opened_ = 0;
  std::map<std::string, std::unique_ptr<Table>> tables_;
  // Game ids by player.
  std::map<std::string, std::string> latest_;
  std::deque<Arrangement> arrangements_;
};

}  // namespace server
