/*
 * Settles what each draw of a round will be and deals the cards out. Draw walks a list of planned
 * draws, and wherever an entry is unset, or the list has ended, it falls back on DrawOrdinary,
 * which pops the shuffled ordinary cards. The list comes from the arrangement or is mixed from the
 * room's special cards. Ordinary cards named in the list leave the pile first, so that they are
 * not dealt again from there.
 */
#include "server/games/cards/deck.h"

#include <algorithm>

namespace server {
namespace {

using rules::Shape;

constexpr std::array Suits = {Shape::Club, Shape::Spade, Shape::Diamond, Shape::Heart};
// A round makes about twenty draws, so a card mixed into this many usually turns up.
constexpr size_t MixedDraws = 28;

int CopiesOf(int special, const Ticket& ticket) {
  switch (special) {
    case CardValue::Fireball:
    case CardValue::Present:
      return 4;
    case CardValue::Chest:
      // Only the last round's chests are opened.
      return ticket.IsLastRound() ? 3 : 0;
    default:
      return 2;
  }
}

std::vector<std::optional<Card>> MixSpecialCards(RandomSource& random, const Ticket& ticket) {
  std::vector<std::optional<Card>> draws;
  for (const int special : ticket.room->specialCards) {
    draws.insert(draws.end(), CopiesOf(special, ticket), Card{special, Shape::Generic});
  }
  // The list grows but is never cut: 10 specials get 18 unset entries, while 30 would all stay.
  draws.resize(std::max(draws.size(), MixedDraws));
  random.Shuffle(draws);
  // Added after the shuffle, so that the first five draws are ordinary for certain.
  draws.insert(draws.begin(), BankSize, std::nullopt);
  return draws;
}

}  // namespace

std::vector<Card> OrdinaryCards(const CardSlots& without, const CardSlots& andWithout) {
  std::vector<Card> cards;
  for (int value = CardValue::Ace; value >= 2; --value) {
    for (const Shape suit : Suits) cards.push_back({value, suit});
  }
  for (const CardSlots* slots : {&without, &andWithout}) {
    for (const std::optional<Card>& placed : *slots) {
      if (placed) std::erase(cards, *placed);
    }
  }
  return cards;
}

Json CardJson(Card card) {
  return Json::Object({{"value", card.value}, {"shape", static_cast<int>(card.shape)}});
}

Card ReadCard(const Json& json) { return {json["value"].AsInt(), static_cast<Shape>(json["shape"].AsInt())}; }

Deck::Deck(RandomSource& random, const Ticket& ticket, const Arrangement& plan)
    : random_(random), ordinary_(OrdinaryCards()), draws_(plan.draws) {
  // An arranged outcome without draws keeps the list empty, and so brings no special cards.
  if (draws_.empty() && !plan.outcome) draws_ = MixSpecialCards(random, ticket);
  for (std::optional<Card>& card : draws_) {
    // Cards compare by shape too, so the bank's check for duplicates needs one shape for all
    // specials.
    if (card && card->IsSpecial()) card->shape = Shape::Generic;
    if (card) std::erase(ordinary_, *card);
  }
  // With nothing but sevens, every hand ties.
  if (plan.outcome == Outcome::WinByTieBreaker || plan.outcome == Outcome::LossByTieBreaker) {
    for (Card& card : ordinary_) card.value = 7;
  }
  random.Shuffle(ordinary_);
}

Card Deck::Draw() {
  const size_t index = drawCount_++;
  return index < draws_.size() && draws_[index] ? *draws_[index] : DrawOrdinary();
}

Card Deck::DrawOrdinary() {
  // Only an arranged run of bombs can use up the deck.
  if (ordinary_.empty()) return random_.Pick(OrdinaryCards());
  const Card card = ordinary_.back();
  ordinary_.pop_back();
  return card;
}

}  // namespace server
