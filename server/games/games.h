// The endpoints of matchmaking and of both games.
#pragma once

#include "server/games/matchmaker.h"
#include "server/module.h"

namespace server {

class Games : public Module {
 public:
  // Gives back the stakes of the games that the last run left open.
  explicit Games(Backend& backend);

  void OnUserData(Account& account, Json& reply) override;
  void Tick() override;

  std::optional<TableView> ViewOf(const std::string& playerId) const;
  void Arrange(Arrangement arrangement) { tables_.Arrange(std::move(arrangement)); }

 private:
  void AddMatchRoutes();
  void AddTableRoutes();
  // For a request that needs no answer but that it arrived. A game that is gone is reported by its poll.
  void AddTableRoute(std::string endpoint, std::function<void(Table&, Side, const Call&)> act);

  Json RequestMatch(const Call& call, const Account& account);
  std::optional<Json> MatchNews(const Call& call) const;
  Json StartTutorial(int room, const Call& call, const Account& account);
  std::optional<Json> GameNews(const Call& call) const;

  Ticket TicketFor(int room, int round, int multiplier) const;
  // Throws when the game is gone or is not the player's.
  std::pair<Table&, Side> SeatIn(const std::string& gameId, const Call& call) const;

  Tables tables_;
  Matchmaker matchmaker_;
};

}  // namespace server
