/*
 * Plays tweens and sequences on one node and compares its position and scale at chosen moments
 * with values worked out by hand. Completion callbacks add to a shared counter, which shows
 * whether they ran once, twice or not at all.
 */
#include "platform/prelude.h"
#include "support/bare_run.h"

namespace platform {
namespace {

class Tweens : public support::BareRunTest {
 protected:
  Callback<> Counter() {
    return {RunOwner(), [this] { ++calls; }};
  }
  float X() const { return node->Position().x; }

  Ref<Node> node = Node::Create("Node");
  int calls = 0;
};

TEST_F(Tweens, ReadTheirStartWhenTheyBeginAndEaseOut) {
  node->MoveXTo(200, 1).WithDelay(0.5).OnComplete(Counter());
  Pass(0.25);
  node->SetPosition({100, 7});
  Pass(0.75);
  // The move starts at 0.5 s from the 100 set during the delay. At 1 s it is half done, and the
  // default ease gives 1 - 0.5 * 0.5 = 0.75 of the way.
  EXPECT_NEAR(X(), 175, 1e-3);
  EXPECT_TRUE(IsAnyTweenPlaying());
  Pass(0.5);
  EXPECT_EQ(node->Position(), Vec2(200, 7));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(IsAnyTweenPlaying());
}

TEST_F(Tweens, NoDurationAppliesAtOnceOrInItsPlaceInASequence) {
  node->MoveXTo(5, 0).OnComplete(Counter());
  EXPECT_EQ(X(), 5);
  node->SetPosition({6, 0});
  Sequence(node)
      .Pause(0.5)
      .Then(node->MoveXTo(50, 0))
      .Then(node->MoveXTo(100, 1))
      .With(node->ScaleTo(3, 0.5))
      .Call(Counter());
  Pass(0.25);
  // The move to 50 has no duration either, but inside a sequence it waits for the pause to end.
  EXPECT_EQ(X(), 6);
  EXPECT_EQ(calls, 1);
  Pass(0.75);
  // The long move runs from 50 at 0.5 s, so at 1 s it is at 50 + 50 * 0.75. The scaling started
  // along with it and has just ended.
  EXPECT_NEAR(X(), 87.5, 1e-3);
  EXPECT_EQ(node->Scale(), Vec2(3, 3));
  Pass(0.5);
  EXPECT_EQ(calls, 2);
}

TEST_F(Tweens, SequencesLoopBothWaysAndEndlessOnesDoNotCount) {
  for (const LoopKind kind : {LoopKind::Restart, LoopKind::BackAndForth}) {
    node->SetPosition({});
    Sequence sequence(node);
    sequence.Then(node->MoveXTo(10, 1).WithEase(Ease::Linear))
        .Then(node->MoveXTo(110, 1).WithEase(Ease::Linear));
    sequence.WithLoops(Endless, kind);
    Pass(2.5);
    // One loop takes 2 s. At 2.5 s a restarted loop is 0.5 s in, at 5, while a returning one is
    // where it was at 1.5 s, at 60.
    EXPECT_NEAR(X(), kind == LoopKind::Restart ? 5 : 60, 1e-3);
    Pass(3);
    // At 5.5 s the third loop runs forward for both kinds and is 1.5 s in.
    EXPECT_NEAR(X(), 60, 1e-3);
    EXPECT_FALSE(IsAnyTweenPlaying());
    // Endless tweens go on although they don't count as playing, so this one would disturb the
    // next round.
    KillTweensOf(node);
    EXPECT_FALSE(IsTweening(node));
  }
}

TEST_F(Tweens, KillStopsInSilenceAndCompleteJumpsToTheEnd) {
  const Tween killed = node->MoveYTo(100, 1).OnComplete(Counter());
  const Tween completed = Sequence(node).Then(node->MoveXTo(100, 1)).Call(Counter());
  Pass(0.5);
  killed.Kill();
  completed.Complete();
  completed.Complete();
  node->Shake(20, 0.5);
  node->Shake(9, 0.8);
  Pass(1);
  // The killed move stays at 75, its eased value at half time, and both overlapping shakes leave
  // the node where it was. The one call comes from the first Complete.
  EXPECT_NEAR((node->Position() - Vec2{100, 75}).Length(), 0, 1e-3);
  EXPECT_EQ(calls, 1);
}

TEST(Eases, RunFromZeroToOneWithoutAJump) {
  // Relies on the eases being numbered from 0 without gaps; one placed after OutElastic would not
  // be tried.
  for (int ease = 0; ease <= static_cast<int>(Ease::OutElastic); ++ease) {
    for (int i = 0; i < 1000; ++i) {
      ASSERT_NEAR(Eased(Ease(ease), i / 1000.0), Eased(Ease(ease), (i + 1) / 1000.0), 0.02)
          << ease << " at " << i;
    }
  }
}

}  // namespace
}  // namespace platform
