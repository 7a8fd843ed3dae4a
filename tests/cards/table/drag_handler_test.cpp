/*
 * Drags cards from the bank to the player's slots and checks where they end up, which slot lights
 * up and what is announced. Most tests hold a card in the air, look or change something, and then
 * let go. A refused card has to be back in its bank slot without a FinishedDragging event.
 */
#include "bare_table.h"

namespace cards {
namespace {

using enum Shape;
using Dragging = BareTable;

Vec2 Over(int slot, Vec2 offset = {}) { return Slot::OfPlayer(slot)->WorldPosition() + offset; }

TEST_F(Dragging, ADroppedCardSettlesInItsSlotAndIsAnnounced) {
  const Ref<Node> card = Place({7, Diamond}, 3, 4);
  // The payload holds value 7, suit 3 for diamonds, bank slot 3 and player slot 4.
  EXPECT_EQ(heard[eventNames::FinishedDragging], "7 3 3 4");
  EXPECT_EQ(Slot::OfPlayer(4)->Get<Slot>()->Item(), card);
  EXPECT_EQ(card->Position(), Vec2());
  EXPECT_EQ(card->Rotation(), 0);

  // A card that has been placed is fixed: dragging it to a free slot must leave it where it is.
  Hold(card, Over(0));
  LetGo();
  EXPECT_EQ(card->Parent(), Slot::OfPlayer(4));
}

TEST_F(Dragging, LightsTheNearestFreeSlotOfTheNearestHand) {
  // This leaves slots 1 and 2 free in the first hand, none in the second and all three in the
  // third. Over the full second hand nothing may light up, even with free slots next to it.
  for (const int slot : {0, 3, 4, 5}) Place({slot + 2, Club}, 0, slot);
  const DragHandler::Statics& table = DragHandler::Shared();
  const struct {
    Vec2 finger;
    Ref<Node> lit;
  } cases[] = {{Over(0), Slot::OfPlayer(1)},
               {Over(8, {0, 110}), Slot::OfPlayer(8)},
               {Over(4), nullptr},
               {Over(2, {0, table.containerHeight}), Slot::OfPlayer(2)},
               {Over(2, {0, table.containerHeight + 1}), nullptr}};

  const Ref<Node> card = Deal({9, Heart}, 1);
  Hold(card, Over(7));
  Snap("dragging");
  for (const auto& [finger, lit] : cases) {
    Input::Move(finger);
    Step();
    EXPECT_EQ(table.CurrentHighlightedSlot, lit) << finger.x << " " << finger.y;
    EXPECT_EQ(table.SlotHighlightAnimation->IsActiveInScene(), static_cast<bool>(lit));
  }
  // The last case lit no slot, so letting go sends the card home.
  LetGo();
  EXPECT_EQ(card->Parent(), Slot::OfBank(1));
  EXPECT_EQ(card->Position(), Vec2());
}

TEST_F(Dragging, IsRefusedOutOfTurnWhenForbiddenAndWithTwoFingers) {
  int starts = 0;
  EventManager::StartListening(eventNames::StartedDraggingCard, {RunOwner(), [&] { ++starts; }});
  const Ref<Node> card = Deal({9, Heart}, 1);
  const auto staysPut = [&] {
    Hold(card, Over(0));
    // This is read before the finger lifts, since a card that was dragged and then sent back would
    // also be in the bank afterwards.
    const bool isInBank = Slot::IsInBank(card);
    LetGo();
    return isInBank;
  };

  TableState::Current().IsPlayerTurn = false;
  EXPECT_TRUE(staysPut());
  TableState::Current().IsPlayerTurn = true;
  card->Get<DragHandler>()->AllowDrag = false;
  EXPECT_TRUE(staysPut());
  card->Get<DragHandler>()->AllowDrag = true;
  Input::Press({-900, -500}, 1);
  EXPECT_TRUE(staysPut());
  // The start event comes for refused attempts too, so it does not prove that a card has moved.
  EXPECT_EQ(starts, 3);
  EXPECT_THAT(heard, testing::IsEmpty());
}

TEST_F(Dragging, ARobberNeedsACardInOneOfTheFirstTwoHistorySlots) {
  // A card in history slot 2 is too old to allow the robber. One in slot 1 is enough, and the same
  // robber can then be dropped.
  Lay({5, Club}, Slot::OfHistory(2));
  const Ref<Node> robber = Place({CardValue::Robber, Generic}, 0, 0);
  EXPECT_TRUE(Slot::IsInBank(robber));

  Lay({6, Club}, Slot::OfHistory(1));
  Drag(robber, Slot::OfPlayer(0));
  EXPECT_EQ(robber->Parent(), Slot::OfPlayer(0));
}

TEST_F(Dragging, ACardInTheAirGoesBackWhenTheRoundEnds) {
  const Ref<Node> card = Deal({9, Heart}, 1);
  Hold(card, Over(0));
  EventManager::TriggerEvent(eventNames::GameEnded);
  LetGo();
  EXPECT_EQ(card->Parent(), Slot::OfBank(1));
  EXPECT_THAT(heard, testing::IsEmpty());
}

}  // namespace
}  // namespace cards
