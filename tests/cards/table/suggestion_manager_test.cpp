/*
 * Checks when the hand that points out a move appears and which slot lights up with it. The
 * fixture starts the player's timer, Advise passes a move to the manager, and WatchFor steps the
 * scene frame by frame to note when the hand turns visible.
 */
#include "cards/table/suggestion_manager.h"

#include "bare_table.h"

namespace cards {
namespace {

class Suggestions : public BareTable {
 protected:
  Suggestions() { EventManager::TriggerEvent(eventNames::PlayerTimerStart); }

  static void Advise(int from, int to) {
    FindAny<SuggestionManager>()->SetCurrentSuggestion(SuggestionModel{.from = from, .to = to});
  }
  static bool IsHandShown() { return Find<Image>("HandImage")->Alpha() > 0; }

  // The whole seconds at which the hand appears.
  std::vector<int> WatchFor(int seconds) {
    std::vector<int> showings;
    for (int step = 0; step < seconds * 60; ++step) {
      const bool wasShown = IsHandShown();
      Step();
      // Sixty steps make a second, and adding 30 rounds to the nearest one: step 119 gives 149 /
      // 60 = 2.
      if (!wasShown && IsHandShown()) showings.push_back((step + 30) / 60);
    }
    return showings;
  }
};

TEST(SuggestionDelays, GrowWithTheLevel) {
  // The levels lie on both sides of each change, such as 5 and 6.
  for (const auto& [level, first] :
       {std::pair{5, 2}, {6, 3}, {8, 3}, {9, 4}, {12, 4}, {13, 5}, {18, 5}, {19, 7}}) {
    EXPECT_EQ(SuggestionDelays::ForLevel(level).TimeUntilShowFirstSuggestion, first) << level;
  }
}

TEST_F(Suggestions, ComeTwiceInATurn) {
  Advise(1, 7);
  EXPECT_THAT(WatchFor(25), testing::ElementsAre(2, 9));
}

TEST_F(Suggestions, ALateOneIsShownAtOnceAndRepeatedOnTime) {
  EXPECT_THAT(WatchFor(4), testing::IsEmpty());
  Advise(1, 7);
  // Four seconds are gone, so the repeat at 9 comes 5 seconds into this watch.
  EXPECT_THAT(WatchFor(10), testing::ElementsAre(0, 5));
}

TEST_F(Suggestions, LightTheAdvisedSlotUntilADragTakesTheLightsOver) {
  const DragHandler::Statics& table = DragHandler::Shared();
  const Ref<Node> card = Deal({9, Shape::Heart}, 1);
  Advise(1, 7);
  Wait(3.5);
  EXPECT_EQ(Find("SuggestionHighlight")->Parent()->Name(), "Hand3Container");
  EXPECT_TRUE(table.SlotHighlightAnimation->IsActiveInScene());
  EXPECT_EQ(table.SlotHighlightAnimation->WorldPosition(), Slot::OfPlayer(7)->WorldPosition());

  Hold(card, Slot::OfPlayer(0)->WorldPosition());
  Wait(0.3);
  // This watch spans the repeat that would be due at 9 seconds; the drag keeps it away.
  EXPECT_THAT(WatchFor(8), testing::IsEmpty());
  EXPECT_FALSE(IsHandShown());
  EXPECT_TRUE(table.HighlightContainer->IsActive());
  EXPECT_EQ(table.SlotHighlightAnimation->Parent(), Slot::OfPlayer(0));
  LetGo();
  EXPECT_THAT(WatchFor(12), testing::IsEmpty());
}

}  // namespace
}  // namespace cards
