/*
 * Checks that the tutorial's pointing hand repeats its way from bank to slot and clears up after
 * itself when stopped.
 */
#include "cards/tutorial/hand_pointer_helper.h"

#include "bare_table.h"

namespace cards {
namespace {

using DragPointer = BareTable;

TEST_F(DragPointer, RepeatsItsPassesUntilItIsStopped) {
  const Ref<HandPointerHelper> pointer = FindAny<HandPointerHelper>();
  pointer->IsPlayHandAnimation = true;
  pointer->HandPointerAnimation(Slot::OfBank(1), Slot::OfPlayer(4), 3);
  Wait(2.6);
  // The hand rests 50 to the right of the slot's centre.
  EXPECT_EQ(pointer->HandPointerImage->GetNode()->WorldPosition(),
            Slot::OfPlayer(4)->WorldPosition() + Vec2(50, 0));
  EXPECT_TRUE(IsShown("Hand2Container/HighlightContainer/Highlight1"));
  EXPECT_TRUE(IsShown("Right4/SlotHighlightObj/SlotHighlightAnimation"));

  Wait(1.4);
  EXPECT_EQ(pointer->HandPointerImage->Alpha(), 1);
  // Clearing the flag ends the repetition. Afterwards the hand is faded out and the slot has no
  // highlight left as a child.
  pointer->IsPlayHandAnimation = false;
  Wait(3.2);
  EXPECT_EQ(pointer->HandPointerImage->Alpha(), 0);
  EXPECT_FALSE(pointer->HighlightContainer->IsActive());
  EXPECT_EQ(Slot::OfPlayer(4)->ChildCount(), 0);
}

}  // namespace
}  // namespace cards
