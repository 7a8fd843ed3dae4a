/*
 * Closes hands by event, as the table would, and checks which label each one ends up with. The
 * celebrations overlap and share frame bundles by strength, so the tests start them together or in
 * quick succession.
 */
#include "bare_table.h"
#include "core/assets/assets_manager.h"

namespace cards {
namespace {

class ClosedHands : public BareTable {
 protected:
  static void Close(const EventPayload& hand) { EventManager::TriggerEvent(eventNames::HandClosed, hand); }

  // A label that is switched off reads as empty, whatever picture it still carries.
  static std::string Label(int hand) {
    const Ref<Image> label = Find<Image>(fmt::format("Hand{}ValueImage", hand));
    return label->IsEnabled() ? label->GetSprite().Name() : "";
  }

  static bool IsOpen(const std::string& bundle) {
    return AssetsManager::AssetsManagerScript().BundlesDic.contains(bundle);
  }
};

TEST_F(ClosedHands, AQuickHandDoesNotTakeASlowFlushsLabel) {
  Close({"1", "Flush", "4"});
  Close({"2", "Pair", "0"});
  Close({"3", "Flush", "1"});
  Wait(1);
  Snap("hands-closing");
  Until([] { return !Label(2).empty(); }, "the pair's label");
  EXPECT_EQ(Label(1), "");
  Wait(1);
  EXPECT_EQ(Label(1), "Flush4");
  EXPECT_EQ(Label(2), "Pair");
  EXPECT_EQ(Label(3), "Flush1");
}

TEST_F(ClosedHands, FramesStayLoadedUntilTheLastHandOfThatStrengthEnds) {
  Close({"1", "HighCard", "0"});
  Wait(0.5);
  // The second hand starts half a second later and uses the same frames. The bundle must outlast
  // the first label and close only after the second hand is done.
  Close({"2", "HighCard", "0"});
  Until([] { return Label(1) == "TransparentPixel"; }, "the first label");
  EXPECT_TRUE(IsOpen("handanimations/handanimation_highcard"));
  Wait(1);
  EXPECT_FALSE(IsOpen("handanimations/handanimation_highcard"));
}

TEST_F(ClosedHands, ARobbedHandHasNoLabelEvenIfItWasStillBeingCelebrated) {
  Close({"2", "Straight", "0"});
  Wait(2);
  EXPECT_EQ(Label(2), "Straight");
  Close({"3", "RoyalFlush", "2"});
  Wait(0.5);
  // Slots 4 and 8 belong to hands 2 and 3. One already shows its label, the other is still being
  // celebrated and must not get one later.
  for (const char* slot : {"4", "8"}) EventManager::TriggerEvent(eventNames::CardStolen, {slot});
  Wait(3);
  EXPECT_EQ(Label(2), "");
  EXPECT_EQ(Label(3), "");
}

}  // namespace
}  // namespace cards
