/*
 * Rates a card by how far it lifts the prospects of the three-card hand that it would join. The
 * constructor works out once which cards are unseen, how much choice is left and how each hand
 * stands; Gain then judges one hand again with the card added and takes the difference. A judge is
 * a snapshot, so a changed table needs a new one.
 */
#include "server/games/cards/card_judge.h"

#include <algorithm>
#include <cmath>

#include "rules/hand_score.h"

namespace server {
namespace {

// Roughly the share of well-built hands that this one beats.
double Strength(const rules::ThreeCards& cards) {
  // Where each kind of hand begins, in the order of HandValues, and where the last one ends.
  static constexpr std::array Floors = {0.0, 0.0, 0.12, 0.3, 0.52, 0.82, 0.9, 0.99, 1.0};
  const rules::HandScore score = rules::ScoreHand(cards);
  const auto kind = static_cast<size_t>(score.value);
  // The height places a hand between its kind's floor and the next. Sub-values 14 and 13 give
  // about 0.99, so a kind that runs from 0.12 to 0.3 yields about 0.298.
  const double height = (score.subValue1 + score.subValue2 / 15.0) / 15;
  return Floors[kind] + height * (Floors[kind + 1] - Floors[kind]);
}

// The expected best of several draws from these values.
double ExpectedBest(std::vector<double> values, int draws) {
  std::sort(values.data(), values.data() + values.size());
  const auto count = static_cast<double>(values.size());
  double expected = 0;
  double rank = 0;
  for (const double value : values) {
    // Weighs each value by the chance that it is the best drawn, which needs the ascending order.
    // For 0.2 and 0.8 with two draws the weights are 0.25 and 0.75, so the result is 0.65.
    expected += value * (std::pow((rank + 1) / count, draws) - std::pow(rank / count, draws));
    ++rank;
  }
  return expected;
}

}  // namespace

CardJudge::CardJudge(const CardSlots& mine, const CardSlots& theirs)
    : mine_(mine), unseen_(OrdinaryCards(mine, theirs)) {
  for (const std::optional<Card>& card : theirs) {
    if (card) theirs_.push_back(*card);
  }
  const auto picksLeft = static_cast<int>(std::ranges::count(mine, std::optional<Card>()));
  // One free slot gives 1 choice, four give 7, and five or more give 9.
  choices_ = std::clamp(2 * picksLeft - 1, 1, 9);
  // Comes last, since Prospects reads both `unseen_` and `choices_`.
  for (int hand = 0; hand < 3; ++hand) prospectsNow_[hand] = Prospects(Hand(hand));
}

double CardJudge::Gain(int slot, Card card) const {
  std::vector<Card> hand = Hand(slot / 3);
  hand.push_back(card);
  return Prospects(hand) - prospectsNow_[slot / 3];
}

CardJudge::Pick CardJudge::BestWildo(int slot) const { return Best(slot, OrdinaryCards()); }

CardJudge::Pick CardJudge::BestSteal(int slot) const { return Best(slot, theirs_); }

std::vector<Card> CardJudge::Hand(int hand) const {
  std::vector<Card> cards;
  for (int slot = 3 * hand; slot < 3 * hand + 3; ++slot) {
    if (mine_[slot]) cards.push_back(*mine_[slot]);
  }
  return cards;
}

double CardJudge::Prospects(const std::vector<Card>& hand) const {
  if (hand.size() == 3) return Strength({hand[0], hand[1], hand[2]});
  // Too little to complete, so a plain estimate serves: a lone card of value 12 with 5 choices
  // gives 0.2 + 0.15 + 0.02 = 0.37.
  if (hand.size() < 2) return 0.2 + 0.03 * choices_ + (hand.empty() ? 0 : 0.005 * (hand[0].value - 8));

  std::vector<double> completions;
  completions.reserve(unseen_.size());
  for (const Card third : unseen_) completions.push_back(Strength({hand[0], hand[1], third}));
  return ExpectedBest(std::move(completions), choices_);
}

CardJudge::Pick CardJudge::Best(int slot, const std::vector<Card>& candidates) const {
  // Throws on an empty list, hence the rule that the other side must hold a card. On equal gains
  // the earlier candidate stays.
  Pick best{candidates.at(0), -1};
  for (const Card card : candidates) {
    const double gain = Gain(slot, card);
    if (gain > best.gain) best = {card, gain};
  }
  return best;
}

}  // namespace server
