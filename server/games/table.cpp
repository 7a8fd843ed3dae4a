/*
 * Runs one round as a state machine that requests and Tick push along. Join introduces the sides
 * and StartIfReady deals once both are in; after that Act plays a player's moves and MoveBot a
 * bot's, through the derived game's Options and Play, until EndRound sets winner_. News goes into
 * each player's event list, which EventsAfter reads by offset. The turn, its clock and the time
 * banks belong together, and PassTurn updates them in one go.
 */
#include "server/games/table.h"

#include <algorithm>

#include "server/games/prizes.h"

namespace server {
namespace {

constexpr double JoinSeconds = 15;
constexpr double OpeningPopupSeconds = 3.5;
constexpr double WheelSeconds = 6.4;
constexpr double KeptMinutes = 10;
constexpr double GentleAttention = 0.3;
// A flawless bot is no fun: now and then a good one settles for any of its few best moves.
constexpr double SlipChance = 0.35;
constexpr int SlipDepth = 4;

std::vector<Option> BestFirst(std::vector<Option> options) {
  std::ranges::stable_sort(options, std::greater(), &Option::worth);
  return options;
}

Side DrawSide(RandomSource& random, std::optional<bool> isPlayer) {
  return (isPlayer ? *isPlayer : random.Chance(0.5)) ? 0 : 1;
}

}  // namespace

int IndexIn(const Json& payload, std::string_view key, size_t count) {
  const double index = payload[key].AsDouble();
  // The range is checked first because converting a double that does not fit an int is undefined.
  // 2.0 passes as 2, while 2.5 is refused.
  if (index < 0 || index >= static_cast<double>(count) || index != static_cast<int>(index)) {
    throw Refusal("There is no such slot");
  }
  return static_cast<int>(index);
}

// p1_ and turn_ are drawn separately, so P1 need not begin. They read plan_, since setup.plan has
// been moved from by then.
Table::Table(Backend& backend, TableSetup setup)
    : backend_(backend),
      plan_(std::move(setup.plan)),
      id_(std::move(setup.id)),
      seats_(std::move(setup.seats)),
      isTutorial_(setup.isTutorial),
      turnSeconds_(setup.turnSeconds),
      p1_(DrawSide(backend.random, plan_.isPlayerP1)),
      turn_(DrawSide(backend.random, plan_.isPlayerFirst)),
      seated_(backend.Now()) {}

std::optional<Side> Table::SideOf(const std::string& playerId) const {
  for (const Side side : {0, 1}) {
    if (seats_[side].id == playerId) return side;
  }
  return std::nullopt;
}

bool Table::IsStale() const { return IsOver() && backend_.Now() > ended_.AddMinutes(KeptMinutes); }

Json Table::Join(Side side) {
  Seat& seat = seats_[side];
  if (seat.joinReply) return *seat.joinReply;
  Account& account = backend_.accounts.Edit(seat.id);
  // The other side was out before this one arrived. The winner still has to join, because Settle
  // pays the round only to a seat with a join reply.
  const bool isWalkover = winner_ == side && !seat.hasLeft;
  if (IsOver() && !isWalkover) return BookNothing(account, backend_.world, seat.ticket);
  if (CheckEntry(account, seat.ticket)) throw Refusal("This seat can no longer be taken");

  // Must be set before Settle, and is kept so that a repeated join does not book twice.
  seat.joinReply = BookJoin(account, backend_.world, seat.ticket, backend_.Now());
  if (isWalkover) Settle(side);
  Introduce(side);
  // An Absent bot is not introduced, so the round cannot start, and outside a tutorial Tick ends
  // it at the join deadline.
  if (const std::optional<BotStyle> bot = seats_[Other(side)].bot; bot && bot != BotStyle::Absent) {
    Introduce(Other(side));
  }
  StartIfReady();
  return *seat.joinReply;
}

std::optional<Json> Table::EventsAfter(Side side, int offset) {
  Seat& seat = seats_[side];
  seat.hasPolled = true;
  StartIfReady();
  // The offset is the number of the last item that the client has: with three items, 2 returns the
  // third and 3 returns nothing.
  if (offset >= std::ssize(seat.events)) return std::nullopt;

  Json items = Json::Array();
  for (int index = std::max(offset, 0); index < std::ssize(seat.events); ++index) {
    items.Add(Json::Object({{"offset", index + 1}, {"event", seat.events[index]}}));
  }
  return Json::Object({{"events", std::move(items)}});
}

void Table::Act(Side side, const Json& body) {
  // The client stamps each action with the time, so only a repeat has the same body. An action can also
  // cross the round's end on its way, through no fault of the client's.
  const std::string text = body.Dump();
  if (seats_[side].playedActions.contains(text) || IsOver()) return;
  if (!isStarted_ || side != turn_) throw Refusal("It is not your turn");

  Play(body["actionName"].AsString(), body.Has("payload") ? body["payload"] : Json());
  // Recorded only after Play, so that a refused action is not taken for one already played.
  seats_[side].playedActions.insert(text);
  Advise();
}

void Table::Leave(Side side) {
  seats_[side].hasLeft = true;
  // The cause is chosen before Quit runs, because Quit introduces both sides and so marks them as
  // joined.
  if (!IsOver()) Quit(side, seats_[side].hasJoined ? "force" : "Did not join");
}

void Table::Tick() {
  if (IsOver()) return;
  const DateTime now = backend_.Now();

  if (!isStarted_) {
    if (!isTutorial_ && now >= seated_.AddSeconds(JoinSeconds)) Leave(seats_[0].hasJoined ? 1 : 0);
  } else if (seats_[turn_].bot && seats_[turn_].bot != BotStyle::Idle) {
    if (now >= botMoves_) MoveBot();
  } else if (now >= clockStart_.AddSeconds(turnSeconds_ + seats_[turn_].timeBank + HeldSeconds(turn_))) {
    // An Idle bot ends up here too, as Tick never moves it. With 20 seconds a turn and a full bank
    // of 60, the limit is 80 seconds plus the time held.
    Quit(turn_, "timeout");
  }
}

void Table::Hold(Side side, bool isHeld, int change) {
  Seat& seat = seats_[side];
  if (!isTutorial_ || IsOver() || change <= seat.holdChanges) return;
  seat.holdChanges = change;
  if (isHeld) {
    if (!seat.heldSince) seat.heldSince = backend_.Now();
  } else if (seat.heldSince) {
    // HeldSeconds includes the hold now ending, so heldSince may be cleared only afterwards.
    seat.heldSeconds = HeldSeconds(side);
    seat.heldSince.reset();
  }
}

double Table::HeldSeconds(Side side) const {
  const Seat& seat = seats_[side];
  if (!seat.heldSince) return seat.heldSeconds;
  // Time before the clock starts does not count: held at 8, with the clock starting at 10, makes 5
  // seconds at 15.
  const DateTime from = std::max(*seat.heldSince, clockStart_);
  return seat.heldSeconds + std::max(0.0, backend_.Now().SecondsSince(from));
}

TableView Table::View(Side side) const {
  TableView view{.gameId = id_,
                 .room = Rules().number,
                 .round = TicketOf(side).round,
                 .isBingo = Rules().isBingo,
                 .isP1 = side == p1_,
                 .opponentId = seats_[Other(side)].id,
                 .prize = TicketOf(side).prize,
                 .isStarted = isStarted_,
                 .isMyTurn = IsRunning() && side == turn_,
                 .isOver = IsOver(),
                 .isWon = winner_ == side,
                 .events = seats_[side].events};
  // advice_ is not cleared when the turn passes, so it is shown only to the side on turn.
  if (view.isMyTurn && advice_) {
    view.goodAction = Json::Object({{"actionName", advice_->actionName}, {"payload", advice_->payload}});
  }
  Describe(side, view);
  return view;
}

std::optional<Side> Table::ArrangedWinner() const {
  if (!plan_.outcome) return std::nullopt;
  return plan_.outcome == Outcome::Win || plan_.outcome == Outcome::WinByTieBreaker ? 0 : 1;
}

void Table::PassTurn(Side next, double animationSeconds) {
  const DateTime now = backend_.Now();
  // Must come before the resets below, which wipe the held time. With 20 seconds a turn, 26
  // elapsed and 4 held make 22, so the bank loses 2. A move made while the animations still play
  // gives a negative figure and costs nothing.
  const double spent = now.SecondsSince(clockStart_) - HeldSeconds(turn_);
  seats_[turn_].timeBank -= std::max(0.0, spent - turnSeconds_);
  for (Seat& seat : seats_) {
    seat.heldSeconds = 0;
    if (seat.heldSince) seat.heldSince = now;
  }
  turn_ = next;
  clockStart_ = now.AddSeconds(animationSeconds);
  LetBotThink(clockStart_);
}

void Table::StampTurn(Json& item, bool isLastMove) const {
  item.Set("turn", isLastMove ? "" : seats_[turn_].id);
  item.Set("serverTime", clockStart_.Milliseconds());
}

void Table::Announce(const Json& item) {
  for (Seat& seat : seats_) {
    if (!seat.bot) seat.events.push_back(item);
  }
}

void Table::Advise() {
  if (IsOver() || seats_[turn_].bot) return;
  const std::vector<Option> options = BestFirst(Options());
  // A player who is arranged to lose is advised the worst option. The list must not be empty here.
  advice_ = ArrangedWinner() == Other(turn_) ? options.back() : options.front();
  if (std::optional<Json> item = Suggestion(*advice_)) {
    item->Set("serverTime", clockStart_.Milliseconds());
    seats_[turn_].events.push_back(std::move(*item));
  }
}

void Table::WinPrizes(Side side, const Json& prizes) {
  if (!seats_[side].bot) CreditPrizes(backend_.accounts.Edit(seats_[side].id), Rules(), prizes);
}

Json Table::WinChest(Side side) {
  Seat& seat = seats_[side];
  std::optional<Json> prizes = side == 0 ? TakeFirst(plan_.chests) : std::nullopt;
  if (!prizes) {
    const RoomProgress progress =
        seat.bot ? RoomProgress() : backend_.accounts.Edit(seat.id).Room(Rules().number);
    prizes = FillChest(Random(), seat.ticket, progress.album);
  }
  WinPrizes(side, *prizes);
  return seat.chests.emplace_back(std::move(*prizes));
}

void Table::EndRound(Side winner, Json item, Json payload) {
  winner_ = winner;
  ended_ = backend_.Now();
  payload.Set("p1", seats_[p1_].id);
  payload.Set("p2", seats_[Other(p1_)].id);
  AddChests(payload);
  item.Set("payload", std::move(payload));
  Announce(item);

  // Comes after the announcement, so that a player reads the round's end before the account
  // changes it led to.
  Settle(Other(winner));
  // A winner who is still on the way to the table is paid on arrival.
  if (seats_[winner].joinReply) Settle(winner);
}

void Table::Settle(Side side) {
  Seat& seat = seats_[side];
  if (seat.bot) return;
  Account& account = backend_.accounts.Edit(seat.id);
  const Json updates = seat.joinReply
                           ? BookRoundEnd(account, backend_.world, seat.ticket, winner_ == side, ended_)
                           : BookNothing(account, backend_.world, seat.ticket);
  seat.events.push_back(Json::Object({{"type", "userUpdates"}, {"payload", updates}}));
}

void Table::Introduce(Side side) {
  Seat& seat = seats_[side];
  if (std::exchange(seat.hasJoined, true)) return;
  seat.introduction.Set("game", id_);
  Announce(seat.introduction);
}

// A tutorial game is joined by the request that makes it, so only a poll shows that the client knows of it.
void Table::StartIfReady() {
  const bool isReady = seats_[0].hasJoined && seats_[1].hasJoined && (!isTutorial_ || seats_[0].hasPolled);
  if (isStarted_ || IsOver() || !isReady) return;
  isStarted_ = true;

  const bool hasWheel = !Rules().wheel.empty() && TicketOf(0).round == 1;
  // Gives PassTurn a clock that has just started, so the opening takes nothing from a time bank.
  // The turn itself stays with the side that the constructor drew.
  clockStart_ = backend_.Now();
  PassTurn(turn_, OpeningPopupSeconds + (hasWheel ? WheelSeconds : 0) + DealSeconds());

  Json item = Deal();
  item.Set("game", id_);
  item.Set("extraTurn", 0);
  StampTurn(item);
  for (Seat& seat : seats_) {
    item.Set("prize", seat.ticket.prize);
    if (!seat.bot) seat.events.push_back(item);
  }
  Advise();
}

void Table::Quit(Side side, const char* cause) {
  // The client's opening popup closes only on the opponent's join.
  for (const Side each : {0, 1}) Introduce(each);
  EndRound(Other(side),
           Json::Object({{"type", "quit"}, {"user", seats_[side].id}, {"game", id_}, {"cause", cause}}),
           Json::Object());
}

void Table::MoveBot() {
  const BotStyle style = *seats_[turn_].bot;
  if (style == BotStyle::Quitting) return Leave(turn_);

  // An extra only postpones the move: botMoves_ is set past it, and a later Tick comes back here.
  if (const double seconds = PlayBotExtra(); seconds > 0)
    return LetBotThink(backend_.Now().AddSeconds(seconds));
  // Done before Play, so that a time set by a PassTurn within the move is not overwritten.
  LetBotThink(backend_.Now());
  const Option move = ChooseForBot(style);
  Play(move.actionName, move.payload);
  Advise();
}

std::vector<Option> Table::ArrangedBotOptions() {
  const std::vector<Option> all = Options();
  const bool isTake = all.front().actionName.ends_with("move");
  const std::optional<int> slot = isTake ? TakeFirst(plan_.botTakes) : std::nullopt;

  std::vector<Option> wanted = all;
  // With no slot given, every option differs from nullopt and is erased, and the full list is
  // returned instead. A slot that is not on offer ends the same way, though it has been used up.
  std::erase_if(wanted, [slot](const Option& option) { return option.payload["from"].AsInt() != slot; });
  return wanted.empty() ? all : wanted;
}

Option Table::ChooseForBot(BotStyle style) {
  const std::vector<Option> options = BestFirst(ArrangedBotOptions());
  if (style == BotStyle::Losing) return options.back();
  if (style == BotStyle::Careless) return Random().Pick(options);
  if (style == BotStyle::Gentle)
    return Random().Chance(GentleAttention) ? options.front() : Random().Pick(options);

  // A slip draws from the best four, the best included. With four or more options and no obvious
  // one, the top is still played about 0.65 + 0.35 / 4 = 74% of the time.
  const bool slips = !options.front().isObvious && Random().Chance(SlipChance);
  return options[slips ? Random().Int(0, std::min(SlipDepth, static_cast<int>(options.size()))) : 0];
}

void Table::LetBotThink(DateTime from) { botMoves_ = from.AddSeconds(Random().Real(1, 3)); }

}  // namespace server
