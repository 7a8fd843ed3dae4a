// The cards of one round: a shuffled deck of 52, with special cards mixed into the draws.
#pragma once

#include <optional>
#include <vector>

#include "rules/card.h"
#include "server/games/arrangement.h"
#include "server/games/ledger.h"

namespace server {

using Card = rules::CardFullValue;
using rules::CardValue;

constexpr int BankSize = 5;

// The 52 in a fixed order, less those that lie in either side's slots.
std::vector<Card> OrdinaryCards(const CardSlots& without = {}, const CardSlots& andWithout = {});
Json CardJson(Card card);
Card ReadCard(const Json& json);

class Deck {
 public:
  Deck(RandomSource& random, const Ticket& ticket, const Arrangement& plan);

  // The next card for the deal or after a move; it may be special.
  Card Draw();
  Card DrawOrdinary();

 private:
  RandomSource& random_;
  std::vector<Card> ordinary_;
  // What each coming draw is; an unset entry is the next ordinary card.
  std::vector<std::optional<Card>> draws_;
  size_t drawCount_ = 0;
};

}  // namespace server
