/*
 * Scores three-card hands and compares the results. One test counts the categories over a whole
 * deck, the others write hands as short text and check sub values and order.
 */
#include "rules/hand_score.h"

#include <gmock/gmock.h>

#include <map>

namespace rules {
namespace {

using enum HandValues;

// "Ac 2d 3h".
ThreeCards Cards(std::string_view text) {
  ThreeCards cards;
  for (size_t i = 0; i < cards.size(); ++i) {
    // The position in the string is the value: 2 stands at index 2 and A at 14, and the suits
    // start at 1. Each card takes three characters with its space, so the text must be well
    // formed.
    cards[i] = {static_cast<int>(std::string_view("..23456789TJQKA").find(text[3 * i])),
                static_cast<Shape>(std::string_view(".csdh").find(text[3 * i + 1]))};
  }
  return cards;
}

TEST(HandScore, RanksAllHandsOfOneDeckAsThreeCardPokerDoes) {
  // Numbers the deck from 0 to 51, four suits to a rank: 0 is a two of the first suit, 51 an ace
  // of the fourth.
  const auto card = [](int index) { return CardFullValue{2 + index / 4, static_cast<Shape>(1 + index % 4)}; };
  std::map<HandValues, int> census;
  for (int a = 0; a < 52; ++a) {
    for (int b = 0; b < a; ++b) {
      // With c below b below a, each of the 22,100 hands comes up once. The cards are passed out
      // of order, so the scoring cannot rely on sorted input.
      for (int c = 0; c < b; ++c) ++census[ScoreHand({card(b), card(a), card(c)}).value];
    }
  }
  const std::map<HandValues, int> known = {{RoyalFlush, 4},  {StraightFlush, 44}, {ThreeOfAKind, 52},
                                           {Straight, 720},  {Flush, 1096},       {Pair, 3744},
                                           {HighCard, 16440}};
  EXPECT_EQ(census, known);
}

TEST(HandScore, GivesTheSubValuesAndTheSuitOfAFlush) {
  // An ace below 2 and 3 makes a straight that counts as 3 high. The value of a pair comes before
  // the odd card even when it is lower. Equal cards may occur in one hand, and a flush then beats
  // the pair in it.
  const std::pair<const char*, HandScore> cases[] = {
      {"2c Ad 3h", {Straight, Shape::None, 3}},      {"Qc Kd Ah", {Straight, Shape::None, 14}},
      {"As Qs Ks", {RoyalFlush, Shape::Spade}},      {"3d 2d Ad", {StraightFlush, Shape::Diamond, 3}},
      {"5c 9d 5h", {Pair, Shape::None, 5, 9}},       {"9c 4d 9h", {Pair, Shape::None, 9, 4}},
      {"7c 7c 7c", {ThreeOfAKind, Shape::None, 7}},  {"8h 2h Kh", {Flush, Shape::Heart, 13, 8, 2}},
      {"8h 8h Kh", {Flush, Shape::Heart, 13, 8, 8}}, {"Kc Ad 2h", {HighCard, Shape::None, 14, 13, 2}}};
  for (const auto& [cards, expected] : cases) {
    EXPECT_EQ(ScoreHand(Cards(cards)), expected) << cards;
    EXPECT_EQ(ScoreHand(Cards(cards)).shape, expected.shape) << cards;
  }
}

TEST(HandScore, OrdersByStrengthThenSubValuesAndNeverBySuit) {
  // From weakest to strongest, with neighbours compared in both directions. The straight with the
  // low ace comes before 2 3 4.
  const char* rising[] = {"Ac Kd 9h", "Ac Kd Th", "5c 5d 9h", "5c 5d Th", "6c 6d 2h", "2h 3h 5h",
                          "Ac 2d 3h", "2c 3d 4h", "Qc Kd Ah", "2c 2d 2h", "Ah 2h 3h", "Qh Kh Ah"};
  for (size_t i = 1; i < std::size(rising); ++i) {
    EXPECT_EQ(CompareHands(ScoreHand(Cards(rising[i - 1])), ScoreHand(Cards(rising[i]))), -1) << rising[i];
    EXPECT_EQ(CompareHands(ScoreHand(Cards(rising[i])), ScoreHand(Cards(rising[i - 1]))), 1) << rising[i];
  }
  EXPECT_EQ(CompareHands(ScoreHand(Cards("2h 8h Kh")), ScoreHand(Cards("2s 8s Ks"))), 0);
}

}  // namespace
}  // namespace rules
