/*
 * Scores the three hands of both sides, settles a draw with a tie breaker and writes the result
 * for the client. CompareAllHands fills a Showdown, ForceOutcome may then bend it to an arranged
 * result, and ToJson reads what stands at the end. The sum of the hand results and the tie breaker
 * must agree, because IsWonByP1 trusts the tie breaker whenever there is one.
 */
#include "server/games/cards/showdown.h"

namespace server {
namespace {

rules::HandScore ScoreOf(const CardSlots& slots, int hand) {
  // Hand 1 lies in slots 3, 4 and 5. An empty slot makes value() throw.
  return rules::ScoreHand(
      {slots[3 * hand].value(), slots[3 * hand + 1].value(), slots[3 * hand + 2].value()});
}

Showdown::TieBreaker BreakTie(RandomSource& random, std::vector<Card> cards) {
  for (;;) {
    // A tie needs a fresh shuffle, or the same six cards would tie forever. The list must hold at
    // least six.
    random.Shuffle(cards);
    const rules::ThreeCards p1{cards[0], cards[1], cards[2]}, p2{cards[3], cards[4], cards[5]};
    const int result = rules::CompareHands(rules::ScoreHand(p1), rules::ScoreHand(p2));
    if (result > 0) return {p1, p2, true};
    if (result < 0) return {p2, p1, false};
  }
}

Json HandsJson(const std::array<rules::HandScore, 3>& hands) {
  Json list = Json::Array();
  for (const rules::HandScore& hand : hands) {
    list.Add(Json::Object({{"value", static_cast<int>(hand.value)},
                           {"shape", static_cast<int>(hand.shape)},
                           {"subValue1", hand.subValue1},
                           {"subValue2", hand.subValue2},
                           {"subValue3", hand.subValue3}}));
  }
  return list;
}

Json CardsJson(const rules::ThreeCards& cards) {
  return Json::Array({CardJson(cards[0]), CardJson(cards[1]), CardJson(cards[2])});
}

}  // namespace

Json Showdown::ToJson(const std::string& winnerId) const {
  Json payload = Json::Object({{"result", Result()},
                               {"handResults", Json::ArrayOf(handResults)},
                               {"p1Hands", HandsJson(p1Hands)},
                               {"p2Hands", HandsJson(p2Hands)}});
  if (tieBreaker) {
    const Json cards =
        Json::Object({{"win", CardsJson(tieBreaker->winning)}, {"lose", CardsJson(tieBreaker->losing)}});
    payload.Set("tieBreaker", Json::Object({{"winner", winnerId}, {"cards", cards}}));
  }
  return payload;
}

Showdown CompareAllHands(RandomSource& random, const CardSlots& p1, const CardSlots& p2) {
  Showdown showdown{};
  for (int hand = 0; hand < 3; ++hand) {
    showdown.p1Hands[hand] = ScoreOf(p1, hand);
    showdown.p2Hands[hand] = ScoreOf(p2, hand);
    showdown.handResults[hand] = rules::CompareHands(showdown.p1Hands[hand], showdown.p2Hands[hand]);
  }
  // Results such as 1, -1 and 0 add up to 0 and call for the tie breaker.
  if (showdown.Result() == 0) showdown.tieBreaker = BreakTie(random, OrdinaryCards(p1, p2));
  return showdown;
}

void ForceOutcome(Showdown& showdown, RandomSource& random, bool isWonByP1, bool isByTieBreaker) {
  if (isByTieBreaker) {
    showdown.handResults.fill(0);
    if (!showdown.tieBreaker) showdown.tieBreaker = BreakTie(random, OrdinaryCards());
    // Turning the flag is enough, since the cards are stored as winning and losing, not by player.
    showdown.tieBreaker->isWonByP1 = isWonByP1;
  } else if (showdown.tieBreaker || showdown.IsWonByP1() != isWonByP1) {
    // The scores stay as dealt; just the results change. The tie breaker has to go as well, or it
    // would still decide the winner.
    showdown.handResults.fill(isWonByP1 ? 1 : -1);
    showdown.tieBreaker.reset();
  }
}

}  // namespace server
