#include "cards/tutorial/tutorial_drag_handler.h"

#include "support/bare_core.h"

namespace cards {
namespace {

using TutorialDrop = support::BareCoreTest;

// Every box is taken to be the size of the card's own hand, and its edges are outside it.
TEST_F(TutorialDrop, CountsOnlyWhatIsStrictlyInsideTheBox) {
  const Ref<Node> box = Node::Create("Hand");
  box->SetPosition({480, -60});
  TutorialDragHandler handler;
  handler.containerWidth = 255;
  handler.containerHeight = 107;
  const struct {
    Vec2 drop;
    bool isInside;
  } cases[] = {
      {{480, -60}, true},  {{734, 46}, true},  {{225.5, -166}, true}, {{735, -60}, false},
      {{225, -60}, false}, {{480, 47}, false}, {{480, -167}, false},  {{0, 0}, false},
  };
  for (const auto& [drop, isInside] : cases) {
    EXPECT_EQ(handler.IsInDist(box, drop), isInside) << drop.x << " " << drop.y;
  }
}

}  // namespace
}  // namespace cards
