/*
 * Checks single cards and what reacts to them on the bare table: their pictures, the flip, the
 * scoring of a hand, the ice and the counter for presents. Cards are made by the generator or laid
 * in slots, then time is run forward and the scene is read.
 */
#include "bare_table.h"
#include "cards/table/hand.h"
#include "core/session/player_prefs_names.h"

namespace cards {
namespace {

using enum Shape;
using Cards = BareTable;

TEST_F(Cards, AreNamedAndDressedByValueAndSuit) {
  // The rank pictures come in three runs of thirteen, for the black suits, the red ones and the
  // generic suit. So 10 of hearts is 13 + 10 - 2 = 21, and the generic 14 is 26 + 12 = 38.
  const struct {
    CardFullValue face;
    std::string name, rank, suit;
  } cases[] = {{{2, Club}, "2C", "Rank0", "Suit1"},
               {{14, Spade}, "14S", "Rank12", "Suit2"},
               {{2, Diamond}, "2D", "Rank13", "Suit3"},
               {{10, Heart}, "10H", "Rank21", "Suit4"},
               {{14, Generic}, "14G", "Rank38", "Suit5"}};
  for (const auto& [face, name, rank, suit] : cases) {
    const Ref<Card> card = CardGenerator::GenerateCard(face)->Get<Card>();
    EXPECT_EQ(card->GetNode()->Name(), name);
    EXPECT_EQ(card->ValueImage->GetSprite().Name(), rank);
    EXPECT_EQ(card->ShapeImage->GetSprite().Name(), suit);
  }
}

TEST_F(Cards, ABombHasNoSuitAndIsAVampireInRoom101) {
  for (const auto& [room, picture] : {std::pair{3, "Bomb"}, {101, "Dracula"}}) {
    // The room is stored before the generator is set up, so that the bomb's picture fits the room.
    Preferences::SetInt(PlayerPrefsNames::RoomNumber, room);
    CardGenerator::Init({CardValue::Bomb});
    const Ref<Card> card = CardGenerator::GenerateCard(CardValue::Bomb, Generic)->Get<Card>();
    Step();
    EXPECT_EQ(card->GetNode()->Name(), "BombG");
    EXPECT_EQ(card->ValueImage->GetSprite().Name(), picture);
    EXPECT_FALSE(card->ShapeImage);
  }
}

TEST_F(Cards, AFlipEndsFaceUpAndSaysSoOnce) {
  int flips = 0;
  EventManager::StartListening(eventNames::CardFinishedFlipping, {RunOwner(), [&] { ++flips; }});
  const Ref<Card> card = Deal({7, Heart}, 0)->Get<Card>();
  card->Play("FlipCard");
  Step();
  EXPECT_TRUE(card->IsFlipping());
  EXPECT_TRUE(card->Child("Content/Back")->IsActive());
  Wait(1);
  EXPECT_FALSE(card->IsFlipping());
  EXPECT_FALSE(card->Child("Content/Back")->IsActive());
  EXPECT_EQ(flips, 1);
}

// A hand has a value only with all three cards in place, in whatever order they came. Robbing it
// must clear value and suit together, or the new queen of hearts would still count towards a
// flush.
TEST_F(Cards, AHandIsScoredWhenFullAndForgetsItWhenRobbed) {
  Hand hand(1);
  const Ref<Node> queen = CardGenerator::GenerateCard(12, Club);
  EXPECT_EQ(hand.AddCard(queen, 2), HandValues::None);
  EXPECT_EQ(hand.AddCard(CardGenerator::GenerateCard(10, Club), 0), HandValues::None);
  EXPECT_EQ(hand.AddCard(CardGenerator::GenerateCard(11, Club), 1), HandValues::StraightFlush);
  EXPECT_EQ(hand.Score().shape, Club);

  hand.RemoveCard(queen->Get<Card>());
  EXPECT_EQ(hand.HandValue(), HandValues::None);
  EXPECT_EQ(hand.Score().shape, None);
  EXPECT_EQ(hand.AddCard(CardGenerator::GenerateCard(12, Heart), 2), HandValues::Straight);

  // This hand equals the 10, 11, 12 straight above. The flush has the higher top card, 14 against
  // 12, but loses because the first number, the strength, decides before the cards do.
  Hand same(4, 0, 12, 0, 0);
  Hand flush(3, 4, 14, 9, 2);
  EXPECT_EQ(Hand::Compare(hand, same), 0);
  EXPECT_LT(Hand::Compare(flush, hand), 0);
}

TEST_F(Cards, IceGrowsInTheBankAndMeltsWhenTakenOrAtTheEnd) {
  const auto ice = [](const Ref<Node>& card) { return card->Child<Image>("Frozen")->Alpha(); };
  const Ref<Node> taken = Deal({7, Heart}, 0);
  const Ref<Node> left = Deal({8, Heart}, 1);
  const Ref<Node> neverInBank = Lay({9, Heart}, Slot::OfPlayer(8));
  // Ice needs about fifteen seconds in the bank to grow fully. The card laid directly in a hand is
  // the control and must stay clear.
  Wait(15.1);
  EXPECT_EQ(ice(taken), 1);
  EXPECT_EQ(ice(neverInBank), 0);

  Drag(taken, Slot::OfPlayer(0));
  Wait(2.6);
  EXPECT_EQ(ice(taken), 0);
  EXPECT_EQ(ice(left), 1);

  // The end of the game melts the ice on the card that nobody took out of the bank.
  EventManager::TriggerEvent(eventNames::GameEnded);
  Wait(1.1);
  EXPECT_EQ(ice(left), 0);
}

TEST_F(Cards, PresentsAddUpEvenWhileTheLastIsStillBeingCounted) {
  EventManager::TriggerEvent(eventNames::CollectPresent, {"1200"});
  Wait(0.9);
  EXPECT_EQ(Find<Text>("PrizeCounter")->GetText(), "$0");
  EXPECT_TRUE(Find<Animator>("Santa")->IsInState("Shown"));
  Wait(1);
  // The first present is still being counted when this one arrives. The counter must end on 1200 +
  // 500, not on either amount alone.
  EventManager::TriggerEvent(eventNames::CollectPresent, {"500"});
  Wait(2.1);
  EXPECT_EQ(Find<Text>("PrizeCounter")->GetText(), "$1,700");

  // Reloading the scene in a later round keeps the sum, while the first round starts from nothing.
  for (const auto& [round, shown] : {std::pair{2, "$1,700"}, {1, "$0"}}) {
    Preferences::SetInt(PlayerPrefsNames::RoundNumber, round);
    Stage::Load("BareTable");
    Wait(0.1);
    EXPECT_EQ(Find<Text>("PrizeCounter")->GetText(), shown);
  }
}

}  // namespace
}  // namespace cards
