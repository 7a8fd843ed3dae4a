/*
 * Drives a loaded scene's animator through time and checks the nodes it moves, its states and the
 * errors it reports. The fixture loads the scene and finds the nodes; tests then set bools or
 * triggers and let time pass before they look at the result. Other tests build tracks and states
 * straight from content elements, without a scene, to check how keys are read and placed.
 */
#include "platform/motion/animation.h"
#include "platform/prelude.h"
#include "support/bare_run.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Animators : public support::BareRunTest {
 protected:
  Animators() {
    Stage::Load("Animated");
    Step();
    animator = Find<Animator>("Sign");
    board = Find("Board");
  }

  Ref<Animator> animator;
  Ref<Node> board;
};

TEST_F(Animators, PlayClipsAndFollowEndsBoolsAndTriggers) {
  EXPECT_EQ(board->Scale(), Vec2(0, 0));
  Pass(0.25);
  EXPECT_NEAR(board->Position().x, 25, 1e-3);
  EXPECT_NEAR(board->Scale().y, 1.5, 1e-3);
  Pass(1.5);
  EXPECT_TRUE(animator->IsInState("Idle"));
  // Progress is not capped at 1, so it also tells how often a state has run through its length.
  EXPECT_NEAR(animator->StateProgress(), 1.5, 1e-3);
  EXPECT_NEAR((board->Position() - Vec2{100, 10}).Length(), 0, 1e-3);

  animator->SetBool("IsLit", true);
  Step();
  EXPECT_EQ(Find<Image>("Lamp")->GetColor(), Color::Parse("red"));
  animator->SetTrigger("Hide");
  Pass(0.5);
  EXPECT_FALSE(Find("Sign"));

  // Hiding made the node inactive. Activating it starts the animator afresh, in its first state
  // and with the bool cleared.
  animator->GetNode()->SetActive(true);
  EXPECT_TRUE(animator->IsInState("In"));
  EXPECT_FALSE(animator->GetBool("IsLit"));
}

TEST_F(Animators, ATriggerWaitsForItsStateAndADisabledAnimatorStandsStill) {
  // The trigger is set while the first state still plays, and must neither be lost while the
  // animator is disabled nor take effect before its turn.
  animator->SetTrigger("Hide");
  animator->SetEnabled(false);
  Pass(2);
  EXPECT_EQ(board->Position().x, 0);
  animator->SetEnabled(true);
  Pass(1.25);
  EXPECT_TRUE(animator->IsInState("Out"));
}

TEST_F(Animators, AnEventThatChangesTheStateCutsOffTheRest) {
  animator->Play("Fuse");
  Pass(0.3);
  EXPECT_TRUE(animator->IsInState("In"));
}

// A place in a bar keeps to the canvas's corner as the canvas grows, and the way there bends to follow it.
TEST(AnimationKeys, APlaceThatKeepsToTheCanvasEdgesMovesWithThem) {
  // The second key reads as time 1, place -725 480, held to the top left corner, reached with
  // InCubic easing.
  const ContentElement state{"State",
                             {{"name", "A"}, {"seconds", "1"}},
                             {{"Track", {{"at", "0: 0 0; 1: -725 480 top left InCubic"}}}}};
  const animation::Track track = animation::Machine::Read({state}).states.front().tracks.front();
  const auto at = [&](double time, Vec2 growth) {
    const animation::Value value = track.ValueAt(time, growth);
    return Vec2{value[0], value[1]};
  };
  EXPECT_EQ(at(1, {}), (Vec2{-725, 480}));
  // An edge moves by half of the growth: 480 + 360 / 2 = 660 here, and -725 - 600 / 2 = -1025 for
  // the wider canvas.
  EXPECT_EQ(at(1, {0, 360}), (Vec2{-725, 660})) << "a taller canvas";
  EXPECT_EQ(at(1, {600, 0}), (Vec2{-1025, 480})) << "a wider canvas";
  EXPECT_EQ(at(0, {600, 0}), (Vec2{0, 0})) << "a key that keeps to no edge stays";
  EXPECT_LT(at(0.5, {600, 0}).x, at(0.5, {}).x);
}

TEST_F(Animators, MistakesAreReported) {
  animator->Play("Dance");
  animator->SetTrigger("Jump");
  // Unknown names given while running are reported as errors and do not throw, unlike the faults
  // in content below.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Dance"), HasSubstr("Jump")));

  // This passes while the board has its name; after the renaming the animator no longer finds its
  // node, and the same check throws.
  animator->Check();
  board->SetName("Plank");
  EXPECT_THROW(animator->Check(), std::invalid_argument);

  // Among these are keys out of time order, a word for a number, two values for x, an unknown
  // property, an unknown easing, and edges given for a scale.
  const std::vector<std::pair<std::string, std::string>> tracks = {
      {"x", "1: 0; 0: 1"},     {"x", "far"},        {"x", "1 2"}, {"color", "1"}, {"weight", "1"},
      {"scale", "1 Sideways"}, {"scale", "1 1 top"}};
  for (const auto& track : tracks) {
    const ContentElement state{"State", {{"name", "A"}}, {{"Track", {track}}}};
    EXPECT_THROW(animation::Machine::Read({state}), std::invalid_argument) << track.second;
  }
  // A transition must lead to a state that exists.
  EXPECT_THROW(animation::Machine::Read({{"Go", {{"to", "Nowhere"}}}}), std::invalid_argument);
}

}  // namespace
}  // namespace platform
