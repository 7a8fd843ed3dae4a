/*
 * Plays the two cards that need a second choice: the wildo, whose value and suit are picked on a
 * strip, and the robber, which takes a card from the history. Both start with a drop, whose
 * FinishedDragging payload tells which card to replace. The chosen card then takes that slot and a
 * second event reports it. The dial is checked as well.
 */
#include "bare_table.h"
#include "cards/table/horizontal_scroll_snap.h"
#include "cards/table/robber.h"
#include "cards/table/wildo.h"
#include "cards/table/wildo_helper.h"

namespace cards {
namespace {

using enum Shape;

constexpr CardFullValue AWildo{CardValue::Wildo, Generic};
constexpr CardFullValue ARobber{CardValue::Robber, Generic};

class SpecialCards : public BareTable {
 protected:
  Ref<Wildo> PlaceWildo(int bankSlot, int slot) {
    Place(AWildo, bankSlot, slot);
    const Ref<Wildo> picker =
        Resources().LoadTemplate("Prefabs/Game/WildoContainer").Create(Find("Canvas"))->Get<Wildo>();
    // The picker learns from the latest drop which wildo it stands for, so the card has to be
    // placed first.
    picker->Init(Split(heard[eventNames::FinishedDragging], " "));
    Wait(1);
    return picker;
  }

  static Ref<Node> LayInHistory(CardFullValue face, int historySlot, int opponentSlot) {
    const Ref<Node> card = Lay(face, Slot::OfHistory(historySlot));
    card->SetScale(0.5);
    // Remembers which opponent slot the card came from, as the robber's event reports it.
    card->Get<Card>()->actualPosition = opponentSlot;
    return card;
  }
};

TEST(WildoHelper, FindsTheValueThatDoesMostForTheHand) {
  // A value that can still make a straight comes first, and the ace counts at both ends: 14 and 3
  // want 2. Too far apart, two cards of one suit want the highest card, 14, and otherwise the
  // higher card is paired. Another wildo or a robber is ignored.
  const struct {
    std::vector<CardFullValue> others;
    int best;
  } cases[] = {{{}, 8},
               {{ARobber}, 8},
               {{{5, Club}}, 6},
               {{{13, Club}}, 12},
               {{{14, Club}, AWildo}, 13},
               {{{14, Club}, {2, Heart}}, 3},
               {{{14, Club}, {3, Heart}}, 2},
               {{{14, Club}, {13, Heart}}, 12},
               {{{7, Club}, {9, Heart}}, 8},
               {{{7, Club}, {8, Heart}}, 9},
               {{{9, Club}, {9, Heart}}, 9},
               {{{4, Club}, {10, Club}}, 14},
               {{{4, Club}, {10, Heart}}, 10}};
  for (const auto& [others, best] : cases) {
    EXPECT_EQ(WildoHelper::BestValueBeside(others), best);
    // The order in which the other cards lie must not matter.
    EXPECT_EQ(WildoHelper::BestValueBeside({others.rbegin(), others.rend()}), best);
  }
}

TEST_F(SpecialCards, ThePickerReplacesTheDroppedWildoAndNoOtherOfThatName) {
  // These two carry the same name as the dropped wildo, so a search by name alone could replace
  // the wrong one.
  const Ref<Node> inHand = Lay(AWildo, Slot::OfPlayer(0));
  const Ref<Node> inBank = Deal(AWildo, 0);
  Place({7, Heart}, 1, 3);
  Place({9, Heart}, 1, 5);
  PlaceWildo(2, 4);
  Tap("B_Heart");
  Tap("B_Done");
  Step();

  // Value 8, suit 4 for hearts, bank slot 2, player slot 4. The 8 was not chosen by hand: it is
  // the picker's own proposal between 7 and 9.
  EXPECT_EQ(heard[eventNames::WildoPicked], "8 4 2 4");
  EXPECT_EQ(Slot::OfPlayer(4)->ChildCount(), 1);
  EXPECT_EQ(Slot::OfPlayer(4)->FirstChild()->Name(), "8H");
  EXPECT_TRUE(inHand && inBank);
  EXPECT_FALSE(FindAny<Wildo>());
}

TEST_F(SpecialCards, TheStripStopsAtItsEndsAndRestsWithOneCardAtFullSize) {
  const Ref<HorizontalScrollSnap> strip = PlaceWildo(0, 0)->HSS;
  // Two long swipes reach the end of the strip, and the tap then tries to go one further. The last
  // child is the card in front, and it must be centred there.
  for (const auto& [distance, top] : {std::pair{-900, "Card14"}, {900, "Card2"}}) {
    Swipe("HorizontalScrollSnap", {distance, 0});
    Swipe("HorizontalScrollSnap", {distance, 0});
    Tap(distance < 0 ? "B_Higher" : "B_Lower");
    Wait(1);
    const Ref<Node> front = strip->Content->Children().back();
    EXPECT_EQ(front->Name(), top);
    EXPECT_EQ(front->Scale(), Vec2(1, 1));
    EXPECT_NEAR(front->WorldPosition().x, strip->GetNode()->WorldPosition().x, 0.5);
  }
}

TEST_F(SpecialCards, TheRoundsEndClosesThePickerAndTheSteal) {
  PlaceWildo(0, 0);
  LayInHistory({5, Club}, 0, 0);
  Place(ARobber, 1, 1);
  EventManager::TriggerEvent(eventNames::GameEnded);
  Wait(1);
  EXPECT_FALSE(FindAny<Wildo>());
  EXPECT_FALSE(FindAny<Robber>()->IsStealOpen());
  EXPECT_FALSE(heard.contains(eventNames::RobberPicked));
}

TEST_F(SpecialCards, TheStolenCardReplacesTheDroppedRobberAndNoOtherOfThatName) {
  const Ref<Node> inHand = Lay(ARobber, Slot::OfPlayer(0));
  const Ref<Node> inBank = Deal(ARobber, 0);
  // The robber may only be dropped with a card in history slot 0 or 1, and this one allows it.
  LayInHistory({3, Club}, 0, 0);
  const Ref<Node> king = LayInHistory({13, Spade}, 5, 4);
  const Ref<Node> ace = LayInHistory({14, Heart}, 2, 8);

  Place(ARobber, 1, 7);
  Tap(king);
  Wait(1.1);
  // King, suit 2 for spades, opponent slot 4, player slot 7, bank slot 1.
  EXPECT_EQ(heard[eventNames::RobberPicked], "13 2 4 7 1");
  EXPECT_THAT(Slot::OfPlayer(7)->Children(), testing::ElementsAre(king));
  EXPECT_EQ(king->Scale(), Vec2(1, 1));
  EXPECT_EQ(inHand->Parent(), Slot::OfPlayer(0));
  EXPECT_EQ(inBank->Parent(), Slot::OfBank(0));

  Place(ARobber, 2, 8);
  ExpectError("Robber clickedCard is null");
  // The king has left the history, so tapping it is an error. The steal must stay open for a
  // proper choice.
  Tap(king);
  EXPECT_TRUE(FindAny<Robber>()->IsStealOpen());
  Tap(ace);
  // The history slots of both stolen cards are kept: 2 for the ace and 5 for the king.
  EXPECT_THAT(FindAny<Robber>()->HistoryLocation, testing::ElementsAre(2, 5));
}

TEST_F(SpecialCards, ATapInTheFrameAfterTheDropCannotStallTheSteal) {
  const Ref<Node> loot = LayInHistory({3, Club}, 0, 0);
  Hold(Deal(ARobber, 0), Slot::OfPlayer(0)->WorldPosition());
  // LetGo would wait over a second. The taps have to fall in the very next frames, before the
  // steal has fully opened.
  Input::Release(Pointer::Position());
  for (int tap = 0; tap < 2; ++tap) {
    Step();
    Input::Press(loot->WorldPosition());
    Input::Release(loot->WorldPosition());
  }
  Wait(1);
  EXPECT_EQ(heard[eventNames::RobberPicked], "3 1 0 0 0");
}

TEST_F(SpecialCards, TheDialTurnsUnderTheFingerWithItsCardsUpright) {
  Swipe("Dial", {50, 25});
  EXPECT_NEAR(Find("Dial")->Rotation(), -30, 0.01);
  // The card turns back by as much as the dial turns, so the two rotations cancel out.
  EXPECT_NEAR(Find("DialCard")->Rotation(), 30, 0.01);
}

}  // namespace
}  // namespace cards
