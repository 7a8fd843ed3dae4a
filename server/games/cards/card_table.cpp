/*
 * Runs a card round in which the sides fill their slots from a shared bank. Play sends each action
 * to its handler. An ordinary card completes its move at once, while a Wildo or robber sets
 * `pending_` and keeps the turn until TurnWildo or Rob supplies the second pick. These moves end
 * in FinishMove, which settles the next side, refills the bank, announces the move, and compares
 * the hands once no slot is free.
 */
#include "server/games/cards/card_table.h"

#include <algorithm>

#include "server/games/cards/showdown.h"

namespace server {
namespace {

constexpr double ReplaySeconds = 1.2;

}  // namespace

// The deck is built from the base class's random source, ticket and plan, which are ready because
// a base is constructed before the members.
CardTable::CardTable(Backend& backend, TableSetup setup)
    : Table(backend, std::move(setup)), deck_(Random(), TicketOf(0), plan_) {}

Json CardTable::Deal() {
  Json cards = Json::Array();
  for (int slot = 0; slot < BankSize; ++slot) {
    // An arranged deal may hold a Wildo or robber, but no card that acts when it is drawn.
    if (DrawIntoBank(slot, true).value > CardValue::Robber) Replace(slot);
    cards.Add(CardJson(*bank_[slot]));
  }
  return Json::Object({{"type", "start"}, {"cards", cards}});
}

void CardTable::Play(const std::string& actionName, const Json& payload) {
  if (actionName == "move") return Take(payload);
  if (actionName == "wildo") return TurnWildo(payload);
  if (actionName == "robber") return Rob(payload);
  if (actionName == "detonate") return Detonate();
  throw Refusal("There is no such action");
}

void CardTable::Take(const Json& payload) {
  CardSlots& mine = slots_[Turn()];
  const int from = IndexIn(payload, "from", bank_.size());
  const int to = IndexIn(payload, "to", mine.size());
  const Card card = ReadCard(payload["card"]);
  if (pending_) throw Refusal("A pick is pending");
  if (bank_[from] != card) throw Refusal("That card is not in the bank");
  if (mine[to]) throw Refusal("That slot is taken");
  // Refused here because the pick that must follow could not be made, and the turn would be stuck
  // on it.
  if (card.value == CardValue::Robber && !HasCardToSteal(Turn())) throw Refusal("There is nothing to steal");

  // All checks come before this first change, so a refused take leaves the table as it was. The
  // bank slot stays empty until FinishMove refills it, which for a special card is after the
  // second pick.
  mine[to] = std::exchange(bank_[from], std::nullopt);
  Json move = Json::Object({{"card", CardJson(card)}, {"from", from}, {"to", to}});
  if (!card.IsSpecial()) return FinishMove("move", std::move(move), false);

  pending_ = {card.value, from, to};
  Announce(ActionItem("move", Turn(), std::move(move)));
}

void CardTable::TurnWildo(const Json& payload) {
  const Pending wildo = CheckPick(CardValue::Wildo, payload);
  const Card card = ReadCard(payload["card"]);
  if (std::ranges::count(OrdinaryCards(), card) == 0) throw Refusal("A Wildo becomes an ordinary card");

  // Overwrites the Wildo that Take put in this slot.
  slots_[Turn()][wildo.to] = card;
  FinishMove("wildo", Json::Object({{"card", CardJson(card)}, {"from", wildo.from}, {"to", wildo.to}}),
             false);
}

void CardTable::Rob(const Json& payload) {
  const Pending robber = CheckPick(CardValue::Robber, payload);
  CardSlots& theirs = slots_[Other(Turn())];
  const int stolenFrom = IndexIn(payload, "stolenFrom", theirs.size());
  const Card card = ReadCard(payload["card"]);
  if (theirs[stolenFrom] != card) throw Refusal("The other side has no such card");

  // The stolen card replaces the robber. The other side's slot becomes free before FinishMove
  // runs, as the count of free slots there depends on it.
  slots_[Turn()][robber.to] = std::exchange(theirs[stolenFrom], std::nullopt);
  FinishMove(
      "robber",
      Json::Object(
          {{"card", CardJson(card)}, {"stolenFrom", stolenFrom}, {"from", robber.from}, {"to", robber.to}}),
      true);
}

CardTable::Pending CardTable::CheckPick(int value, const Json& payload) const {
  if (!pending_ || pending_->value != value) throw Refusal("No such pick is pending");
  // The second pick must repeat both slots of the take that it completes.
  if (payload["from"].AsInt() != pending_->from || payload["to"].AsInt() != pending_->to) {
    throw Refusal("The pick names other slots");
  }
  return *pending_;
}

void CardTable::FinishMove(const char* action, Json payload, bool isRobbery) {
  pending_.reset();
  const Side mover = Turn();
  // Counted with the mover's card already placed. A robbery frees a slot on the other side, so it
  // is never the last move.
  const bool isLastMove = FreeSlots(0) + FreeSlots(1) == 0;
  // Must come before PassTurn, because AdvanceTurn takes the current turn to be the mover's.
  const Side next = AdvanceTurn(isRobbery);

  const int from = payload["from"].AsInt();
  payload.Set("drawnCard", CardJson(DrawIntoBank(from, !isLastMove)));
  // Looks at the slot just refilled, so it follows the draw. The effect's seconds are added to the
  // replay time, and its item goes out after that of the move.
  const std::optional<Effect> effect = TriggerEffect(from, next);
  PassTurn(next, Replay(ReplaySeconds) + (effect ? effect->seconds : 0));

  Announce(ActionItem(action, mover, std::move(payload), isLastMove));
  if (effect) Announce(effect->item);
  if (isLastMove) ShowHands();
}

// Counts the extra picks on, and returns the side that picks next.
Side CardTable::AdvanceTurn(bool isRobbery) {
  const Side other = Other(Turn());
  const bool picksAgain = !isRobbery && extraPicks_ > 0;
  // A robbed side with at least two free slots gets two picks in a row. The robbery sets the count
  // to 1 and passes the turn; that side's first ordinary or Wildo pick uses the count up and keeps
  // the turn, and its second passes it on. With one free slot there would be no room for the extra
  // pick.
  extraPicks_ = isRobbery && FreeSlots(other) >= 2 ? 1 : 0;
  // A side whose slots are full is skipped, and the mover goes on alone.
  return picksAgain || FreeSlots(other) == 0 ? Turn() : other;
}

Json CardTable::ActionItem(const char* action, Side mover, Json payload, bool isLastMove) const {
  Json item = Json::Object({{"type", "action"},
                            {"action", action},
                            {"user", SeatAt(mover).id},
                            {"extraTurn", extraPicks_},
                            {"payload", std::move(payload)}});
  StampTurn(item, isLastMove);
  return item;
}

void CardTable::ShowHands() {
  Showdown showdown = CompareAllHands(Random(), slots_[P1()], slots_[Other(P1())]);
  if (const std::optional<Side> wanted = ArrangedWinner()) {
    // Win and Loss are the plain outcomes; the other two want the hands tied.
    const bool isByTieBreaker = plan_.outcome != Outcome::Win && plan_.outcome != Outcome::Loss;
    ForceOutcome(showdown, Random(), wanted == P1(), isByTieBreaker);
  }
  // Read after any forcing, so the winner passed to EndRound agrees with the showdown that is
  // sent.
  const Side winner = showdown.IsWonByP1() ? P1() : Other(P1());
  EndRound(winner, Json::Object({{"type", "gameEnded"}}), showdown.ToJson(SeatAt(winner).id));
}

void CardTable::AddChests(Json& payload) const {
  for (const Side side : {0, 1}) {
    const std::vector<Json>& chests = SeatAt(side).chests;
    // A side without chests gets no key at all, and the key follows who is P1, not the side's
    // number.
    if (!chests.empty()) payload.Set(side == P1() ? "p1chests" : "p2chests", Json::Array(chests));
  }
}

void CardTable::Describe(Side side, TableView& view) const {
  view.bank = bank_;
  view.myCards = slots_[side];
  view.opponentCards = slots_[Other(side)];
}

int CardTable::FreeSlots(Side side) const {
  return static_cast<int>(std::ranges::count(slots_[side], std::optional<Card>()));
}

// Both sides have equally many slots, so fewer free ones than that means the other side holds at
// least one card.
bool CardTable::HasCardToSteal(Side side) const { return FreeSlots(Other(side)) < std::ssize(slots_[side]); }

}  // namespace server
