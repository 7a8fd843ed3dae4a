/*
 * Turns entrants and an optional arrangement into a running Bingo or card table. Both ways of
 * seating take the next arrangement from the queue and end in Open, which sets the stakes, fills
 * the seats and stores the table under a new id. A player's latest table is remembered by id, not
 * by pointer, so looking it up after Tick has removed the table gives null.
 */
#include "server/games/tables.h"

#include <fmt/format.h>

#include "server/games/bingo/bingo_table.h"
#include "server/games/cards/card_table.h"
#include "server/games/prizes.h"

namespace server {
namespace {

// The player begins, so the replacement of the bot's move lands on the player's turn.
std::vector<std::optional<Card>> DrawsWithOnly(int special, int afterBotMove) {
  // The player and the bot draw in turn once the bank is dealt, so with `afterBotMove` 2 the last
  // entry, at BankSize + 3, replaces the card of the bot's second move. The entries before it stay
  // empty.
  std::vector<std::optional<Card>> draws(BankSize + 2 * afterBotMove);
  draws.back() = Card{special};
  return draws;
}

void PlanTutorial(Arrangement& plan, int gameNumber) {
  // Whatever the arrangement already sets wins over the tutorial's defaults.
  plan.isPlayerFirst = plan.isPlayerFirst.value_or(true);
  // A style set here would override the one that Open derives from an arranged outcome, hence the
  // check of both.
  if (!plan.bot && !plan.outcome) plan.bot = BotStyle::Gentle;
  if (!plan.draws.empty()) return;
  // By then the overlay has finished its introduction, and there are cards worth stealing.
  if (gameNumber == 1) plan.draws = DrawsWithOnly(CardValue::Wildo, 2);
  if (gameNumber == 2) plan.draws = DrawsWithOnly(CardValue::Robber, 4);
}

}  // namespace

Table& Tables::Seat(const Entrant& first, const std::optional<Entrant>& second) {
  std::vector<Entrant> entrants = {first};
  if (second) entrants.push_back(*second);
  // Taking the arrangement uses it up, so each one shapes a single table.
  return Open(std::move(entrants), NextArrangement(), 0);
}

Table& Tables::SeatTutorial(const Entrant& entrant, int gameNumber) {
  Arrangement plan = NextArrangement();
  PlanTutorial(plan, gameNumber);
  return Open({entrant}, std::move(plan), gameNumber);
}

Table* Tables::Find(const std::string& gameId) const {
  const auto found = tables_.find(gameId);
  return found == tables_.end() ? nullptr : found->second.get();
}

Table* Tables::LatestOf(const std::string& playerId) const {
  const auto found = latest_.find(playerId);
  // Tick leaves `latest_` alone, so the id may belong to a table that is gone; Find then returns
  // null.
  return found == latest_.end() ? nullptr : Find(found->second);
}

void Tables::Tick() {
  for (const auto& [id, table] : tables_) table->Tick();
  // Destroys the stale tables, so pointers from Find and LatestOf must not be kept across a tick.
  std::erase_if(tables_, [](const auto& entry) { return entry.second->IsStale(); });
}

Arrangement Tables::NextArrangement() {
  if (arrangements_.empty()) return {};
  Arrangement plan = std::move(arrangements_.front());
  arrangements_.pop_front();
  return plan;
}

// Needs at least one entrant; the first one's room sets the prize and the kind of game for both
// seats.
Table& Tables::Open(std::vector<Entrant> entrants, Arrangement plan, int tutorialGame) {
  const Room& room = *entrants[0].ticket.room;
  // The argument of value_or is evaluated even when the prize is arranged, so DrawGamePrize runs
  // either way.
  const Chips prize = plan.wheelPrize.value_or(DrawGamePrize(backend_.random, room));
  const bool isTutorial = tutorialGame > 0;
  // The client gives the turns of the first Bingo lesson more time.
  TableSetup setup{
      .id = fmt::format("game-{}-{}", backend_.run, ++opened_),
      .isTutorial = isTutorial,
      .turnSeconds = room.isBingo && tutorialGame == 1 ? FirstBingoLessonTurnSeconds : TurnSeconds};

  for (size_t side = 0; side < entrants.size(); ++side) {
    auto& [playerId, ticket] = entrants[side];
    const Account& account = backend_.accounts.Edit(playerId);
    // In round 1 a prize of 1000 with multiplier 2 puts 2000 at stake; later rounds take the stake
    // from the account. The ticket must be complete before the seats are made from it.
    ticket.prize = ticket.round == 1 ? prize * ticket.multiplier : PrizeAtStake(account);
    setup.seats[side] = PlayerSeat(account, ticket);
    latest_[playerId] = setup.id;
  }
  if (entrants.size() == 1) {
    const Account& player = backend_.accounts.Edit(entrants[0].playerId);
    setup.seats[1] = BotSeat(backend_.random, player, entrants[0].ticket, isTutorial);
    // An arranged style comes first. Otherwise an arranged win for the player needs a losing bot,
    // and any other outcome, or none, gets a good one.
    setup.seats[1].bot = plan.bot.value_or(plan.outcome == Outcome::Win ? BotStyle::Losing : BotStyle::Good);
  }
  // Moved only now, since the lines above still read the plan.
  setup.plan = std::move(plan);

  std::unique_ptr<Table>& table = tables_[setup.id];
  if (room.isBingo) {
    table = std::make_unique<BingoTable>(backend_, std::move(setup));
  } else {
    table = std::make_unique<CardTable>(backend_, std::move(setup));
  }
  return *table;
}

}  // namespace server
