/*
 * Connects the client's requests to the matchmaker and the tables. A player asks for a match,
 * polls until the request has a game, joins that game and then polls its events while sending
 * actions. Tutorials skip the matchmaker and get their table at once. Calls that name a game pass
 * through SeatIn, which finds the table and proves that the caller sits there. Entry is checked
 * here, but the accounts are booked by the ledger's functions.
 */
#include "server/games/games.h"

#include "platform/base/strings.h"

namespace server {
namespace {

Json Denied(Denial denial, int room) {
  return Json::Object({{"status", false}, {"type", static_cast<int>(denial)}, {"room", room}});
}

Json TutorialReply(Table& table) {
  // The player of a tutorial sits on side 0, which is also the seat that StartTutorial looks at.
  Json reply = table.Join(0);
  reply.Set("status", true);
  reply.Set("gameId", table.Id());
  return reply;
}

}  // namespace

// The matchmaker is given the tables, so tables_ has to be declared before it. Open games are
// refunded before any route exists, so no request can meet an account with an old stake. A won
// round that waits for the next one counts as open too.
Games::Games(Backend& backend) : Module(backend), tables_(backend), matchmaker_(backend, tables_) {
  for (const Account& account : backend.accounts.All()) {
    if (HasOpenGame(account)) RefundOpenGame(backend.accounts.Edit(account.id));
  }
  AddMatchRoutes();
  AddTableRoutes();
}

// Drops a won round that waits for its next one, without a refund. A game at a table is left
// alone.
void Games::OnUserData(Account& account, Json&) { GiveUpWaitingGame(account); }

void Games::Tick() {
  matchmaker_.Tick();
  tables_.Tick();
}

std::optional<TableView> Games::ViewOf(const std::string& playerId) const {
  const Table* table = tables_.LatestOf(playerId);
  if (!table) return std::nullopt;
  return table->View(table->SideOf(playerId).value());
}

void Games::AddMatchRoutes() {
  Router& router = backend_.router;
  // The handlers hold a bare pointer to this object, so it must neither move nor go away while the
  // router can call them.
  router.Player(Method::Post, "matcherMatch", std::bind_front(&Games::RequestMatch, this));
  router.LongPoll("matcherEvent", std::bind_front(&Games::MatchNews, this));
  router.Player(Method::Post, "matcherCancelMatch", [this](const Call& call, Account&) {
    matchmaker_.Cancel(call.playerId, call.body["matchRequest"].AsString());
    return Done();
  });
  router.Player(Method::Post, "startTutorial", std::bind_front(&Games::StartTutorial, this, FirstCardRoom));
  router.Player(Method::Post, "startBingoTutorial",
                std::bind_front(&Games::StartTutorial, this, FirstBingoRoom));
}

void Games::AddTableRoutes() {
  Router& router = backend_.router;
  router.Player(Method::Post, "gameJoin", [this](const Call& call, Account&) {
    const auto [table, side] = SeatIn(call.body["game"].AsString(), call);
    return table.Join(side);
  });
  router.LongPoll("gameEvent", std::bind_front(&Games::GameNews, this));
  AddTableRoute("gameAction", [](Table& table, Side side, const Call& call) { table.Act(side, call.body); });
  AddTableRoute("bingoBoost", [](Table& table, Side side, const Call&) { table.Boost(side); });
  AddTableRoute("gameQuit", [](Table& table, Side side, const Call&) { table.Leave(side); });
  AddTableRoute("gameHold", [](Table& table, Side side, const Call& call) {
    table.Hold(side, call.body["isHeld"].AsBool(), call.body["change"].AsInt());
  });
  // Suggestions are sent either way: with the switch off, the client shows a bubble for each.
  router.Player(Method::Post, "toggleSuggestions", [](const Call&, Account&) { return Done(); });
}

void Games::AddTableRoute(std::string endpoint, std::function<void(Table&, Side, const Call&)> act) {
  backend_.router.Player(Method::Post, std::move(endpoint), [this, act](const Call& call, Account&) {
    const std::string& gameId = call.body["game"].AsString();
    // Asked first because SeatIn would throw for a missing game. A game of other players still
    // ends in SeatIn's refusal.
    if (!tables_.Find(gameId)) return Json::Object({{"status", false}});
    const auto [table, side] = SeatIn(gameId, call);
    act(table, side, call);
    return Done();
  });
}

Json Games::RequestMatch(const Call& call, const Account& account) {
  const int room = call.body["room"].AsInt();
  const Entrant entrant{account.id,
                        TicketFor(room, call.body["round"].AsInt(), call.body["betMultiplier"].AsInt())};

  // A repeated request gets its open id back and skips the entry check.
  std::optional<std::string> id = matchmaker_.OpenRequest(entrant);
  if (!id) {
    if (const std::optional<Denial> denial = CheckEntry(account, entrant.ticket))
      return Denied(*denial, room);
    // Comes after the check, so that a denied request leaves an earlier one in place. A granted
    // one replaces it.
    matchmaker_.Withdraw(account.id);
    id = matchmaker_.Add(entrant);
  }
  return Json::Object({{"status", true}, {"matchRequest", Json::Object({{"id", *id}})}});
}

std::optional<Json> Games::MatchNews(const Call& call) const {
  const std::optional<std::string> gameId = matchmaker_.GameOf(call.playerId, call.Query("matchRequest"));
  // Nothing to report until the request has led to a game.
  if (!gameId) return std::nullopt;
  const Json event = Json::Object({{"type", "match"}, {"game", *gameId}});
  return Json::Object({{"events", Json::Array({Json::Object({{"offset", 1}, {"event", event}})})}});
}

Json Games::StartTutorial(int room, const Call& call, const Account& account) {
  const int gameNumber = call.body["gameNumber"].AsInt();
  const Entrant entrant{account.id, TicketFor(room, 1, 1)};

  Table* latest = tables_.LatestOf(account.id);
  // Covers a client that asks again because the first reply was lost: as long as it has not
  // polled, it gets the same table back. This must come before the checks below, which could deny
  // the repeat or seat a second table.
  const bool isUnheard = latest && latest->IsTutorial() && !latest->IsOver() && !latest->SeatAt(0).hasPolled;
  if (isUnheard && latest->SeatAt(0).ticket.IsForSameRoundAs(entrant.ticket)) return TutorialReply(*latest);

  // Both the number asked for and the games already played in the room are limited, so a client
  // cannot replay tutorials by sending a low number.
  if (gameNumber < 1 || gameNumber > TutorialGames || account.Room(room).gamesPlayed >= TutorialGames) {
    return Denied(Denial::NotAllowed, room);
  }
  if (const std::optional<Denial> denial = CheckEntry(account, entrant.ticket)) return Denied(*denial, room);
  matchmaker_.Withdraw(account.id);
  return TutorialReply(tables_.SeatTutorial(entrant, gameNumber));
}

std::optional<Json> Games::GameNews(const Call& call) const {
  const std::optional<int> offset = platform::TryParseInt(call.Query("offset"));
  if (!offset) throw Refusal("The offset is no number");
  const auto [table, side] = SeatIn(call.Query("game"), call);
  return table.EventsAfter(side, *offset);
}

Ticket Games::TicketFor(int room, int round, int multiplier) const {
  const std::map<int, Room>& rooms = backend_.world.Rooms();
  // An unknown room becomes a null pointer, which CheckEntry answers with NotAllowed. Otherwise
  // the ticket points into the world's map and relies on that entry staying there.
  return {rooms.contains(room) ? &rooms.at(room) : nullptr, round, multiplier};
}

std::pair<Table&, Side> Games::SeatIn(const std::string& gameId, const Call& call) const {
  Table* table = tables_.Find(gameId);
  if (!table) throw GoneForGood();
  const std::optional<Side> side = table->SideOf(call.playerId);
  // This tests whether a side was found, not its value, so side 0 passes.
  if (!side) throw Refusal("This is not your game", 403);
  return {*table, *side};
}

}  // namespace server
