/*
 * Keeps three cards by position and caches the score they make. The score is set when the hand
 * fills and cleared when one of its cards leaves, so `HandValues::None` means not scored yet.
 * `Compare` fills in a missing score, while a hand built from a server's score has no cards and
 * keeps what it was given.
 */
#include "cards/table/hand.h"

#include <algorithm>

#include "cards/table/card.h"
#include "core/log/my_logger.h"

namespace cards {

Hand::Hand(int value, int shape, int subValue1, int subValue2, int subValue3)
    : score_{static_cast<HandValues>(value), static_cast<Shape>(shape), subValue1, subValue2, subValue3} {}

int Hand::Compare(Hand& x, Hand& y) {
  for (Hand* hand : {&x, &y}) {
    if (hand->HandValue() == HandValues::None && hand->HandFull()) hand->CalcHandValue();
  }
  return CompareHands(x.score_, y.score_);
}

// A card with a position outside 0 to 2 joins `AllCards` but doesn't help to fill the hand.
HandValues Hand::AddCard(const Ref<Node>& card, int handCardNum) {
  AllCards.push_back(card);
  if (handCardNum >= 0 && handCardNum < std::ssize(cards_)) cards_[handCardNum] = card->Get<Card>();
  if (!HandFull()) return HandValues::None;
  CalcHandValue();
  PrintValueForDebug();
  return HandValue();
}

void Hand::RemoveCard(const Ref<Card>& card) {
  std::erase(AllCards, card->GetNode());
  const auto position = std::find(cards_.begin(), cards_.end(), card);
  // A card that held no position had no part in the score, which therefore stays.
  if (position == cards_.end()) return;
  *position = {};
  ResetHandValue();
}

bool Hand::HandFull() const { return cards_[0] && cards_[1] && cards_[2]; }

// Needs a full hand, as all three cards are dereferenced.
void Hand::CalcHandValue() {
  score_ = ScoreHand({cards_[0]->FullValue(), cards_[1]->FullValue(), cards_[2]->FullValue()});
}

void Hand::ResetHand() {
  cards_ = {};
  AllCards.clear();
  ResetHandValue();
}

// Passing `expected` recalculates the score, so the hand must be full then.
void Hand::PrintValueForDebug(std::string_view expected) {
  if (!expected.empty()) CalcHandValue();
  MyLogger::Debug(fmt::format("{:<6}hand {}: {}{}{} ({}, {}, {})", isHuman ? "Human " : "Bot", handNumber,
                              expected, expected.empty() ? "" : " : ", HandValueName(score_.value),
                              score_.subValue1, score_.subValue2, score_.subValue3));
}

}  // namespace cards
