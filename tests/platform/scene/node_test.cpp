/*
 * Covers the node tree: hooks, lookup, placement, copying and the calls bound by text. Witness
 * components write their hooks to a shared diary, which TakeDiary returns and empties, so each
 * check sees what happened since the one before. Many changes take effect in Step, so where a step
 * stands among the calls matters.
 */
#include "platform/scene/canvas.h"
#include "platform/scene/operations.h"
#include "support/bare_run.h"
#include "witness.h"

namespace platform {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using Nodes = support::BareRunTest;

TEST_F(Nodes, HooksFollowActivityAndStartComesInTreeOrder) {
  const Ref<Node> root = Node::Create("Root");
  root->SetActive(false);
  const Ref<Witness> a = Witness::On("A", root);
  const Ref<Witness> b = Witness::On("B", root);
  a->onUpdate = [a] { ++a->count; };
  Step();
  // Under an inactive root not even the create hook runs.
  EXPECT_EQ(Witness::TakeDiary(), "");

  root->SetActive(true);
  // Create and enable have already run in SetActive, with A first. Start waits for the step and
  // follows the tree as it is then, so B now comes first.
  b->GetNode()->SendToBack();
  Step(2);
  EXPECT_EQ(Witness::TakeDiary(), "A.create B.create A.enable B.enable B.start A.start");

  a->SetEnabled(false);
  Step();
  // Two steps gave two updates, the first in the same step as start; the step after disabling
  // added none.
  EXPECT_EQ(a->count, 2);
  application->SetFocus(false);
  root->Destroy();
  // A second Destroy changes nothing: the diary shows one destroy for each component.
  root->Destroy();
  EXPECT_TRUE(b->GetNode()->IsBeingDestroyed());
  Step();
  // A was disabled already, so it has no second disable, but it still hears the pause. Children
  // are marked at once and go in the next step.
  EXPECT_EQ(Witness::TakeDiary(), "A.disable B.pause A.pause B.disable B.destroy A.destroy");
  EXPECT_FALSE(a);
  EXPECT_THROW(a->Add(1), MissingObject);
}

TEST_F(Nodes, ASearchSeesActiveNodesAndAChildLookupSeesAll) {
  const Ref<Node> root = Node::Create("Root");
  const Ref<Node> hidden = Node::Create("Item", Node::Create("List", root));
  hidden->SetActive(false);
  EXPECT_FALSE(Find("Item"));

  const Ref<Node> shown = Node::Create("Item", Node::Create("List", root));
  EXPECT_EQ(Find("List/Item"), shown);
  // The lookup takes the first match in tree order, active or not; Find passed over it for the
  // item in the second List.
  EXPECT_EQ(root->Child("List/Item"), hidden);
  // A name without a path means a direct child, and Item is one level further down.
  EXPECT_FALSE(root->Child("Item"));
  EXPECT_THROW(root->ChildAt(2), std::out_of_range);
  // The new parent lies below root, so the tree would become a loop.
  EXPECT_THROW(root->SetParent(shown), std::invalid_argument);
}

TEST_F(Nodes, ReparentingKeepsTheWorldOrTheLocalPlacement) {
  const Ref<Node> parent = Node::Create("Parent");
  parent->SetPosition({100, 0});
  parent->SetScale(2);
  parent->SetRotation(90);
  const Ref<Node> node = Node::Create("Node");
  node->SetPosition({100, 40});

  node->SetParent(parent);
  // From the parent the node is 40 up; undoing the turn of 90 degrees gives (40, 0), and halving
  // for the scale gives (20, 0).
  EXPECT_NEAR((node->Position() - Vec2{20, 0}).Length(), 0, 1e-3);
  // The node's own turn and scale are adjusted as well, so 10 units along its x axis are still 10
  // units in the world.
  EXPECT_NEAR((node->ToWorld({10, 0}) - Vec2{110, 40}).Length(), 0, 1e-3);
  node->SetParent({}, Keep::Local);
  EXPECT_NEAR((node->WorldPosition() - Vec2{20, 0}).Length(), 0, 1e-3);
}

// A 4:3 window makes the canvas 1920 x 1440: 360 units more along y, 180 of them above and 180 below.
TEST_F(Nodes, PinnedNodesKeepToTheirEdgesAsTheCanvasGrows) {
  const Ref<Node> canvas = Node::Create("Canvas");
  canvas->SetSize({1920, 1080});
  canvas->SetPins(Node::AllEdges);
  const auto child = [&](std::string name, int pins, Vec2 at, Vec2 pivot = {0.5, 0.5}) {
    const Ref<Node> node = Node::Create(std::move(name), canvas);
    node->SetPosition(at);
    node->SetPivot(pivot);
    node->SetSize({200, 100});
    node->SetPins(pins);
    return node;
  };
  // The pairs below are set so that each pinned edge has a known distance to its canvas edge: Top
  // reaches from 440 to 540, the canvas's upper edge.
  const Ref<Node> free = child("Free", 0, {0, 300});
  const Ref<Node> top = child("Top", Node::Top, {0, 490});
  const Ref<Node> corner = child("Corner", Node::Bottom | Node::Right, {860, -490});
  const Ref<Node> band = child("Band", Node::Left | Node::Right | Node::Top, {0, 490}, {0.5, 1});
  const Ref<Node> column = child("Column", Node::Bottom | Node::Top, {-900, -540}, {0.5, 0});
  const Ref<Node> inBand = Node::Create("InBand", band);
  inBand->SetPins(Node::Right);
  inBand->SetPosition({50, 0});
  const Ref<Node> backdrop = child("Backdrop", 0, {});
  backdrop->SetSize({1920, 1080});
  backdrop->SetCovers(true);

  const std::pair<Vec2, Vec2> before[] = {{free->WorldPosition(), {0, 300}},
                                          {top->WorldPosition(), {0, 490}}};
  for (const auto& [got, wanted] : before) EXPECT_EQ(got, wanted);

  FitCanvasTo(960, 720);
  EXPECT_EQ(CanvasSize(), (Vec2{1920, 1440}));
  EXPECT_EQ(canvas->Size(), (Vec2{1920, 1440}));
  // Pinned to one edge, a node moves with it: 490 + 180 = 670. Column is pinned to both ends, so
  // it takes up the extra 360 and grows from 100 to 460, its pivot following the lower edge to
  // -720. The backdrop needs 1440 / 1080 = 4/3 to cover the height and uses it on both axes.
  const std::tuple<const char*, Vec2, Vec2> placed[] = {
      {"free", free->WorldPosition(), {0, 300}},
      {"top", top->WorldPosition(), {0, 670}},
      {"corner", corner->WorldPosition(), {860, -670}},
      {"band", band->WorldPosition(), {0, 670}},
      {"column", column->WorldPosition(), {-900, -720}},
      {"column's size", column->Size(), {200, 460}},
      {"band's size", band->Size(), {200, 100}},
      {"in the band", inBand->WorldPosition(), {50, 670}},
      {"backdrop's scale", backdrop->PlacedScale(), {4.0 / 3, 4.0 / 3}}};
  for (const auto& [what, got, wanted] : placed) EXPECT_NEAR((got - wanted).Length(), 0, 1e-3) << what;

  // A wide window grows it along x instead; what is set in the world stays where it was set.
  FitCanvasTo(2520, 1080);
  // The canvas is now 2520 x 1080, 300 more on either side: 860 + 300 = 1160, and y is back at
  // -490.
  EXPECT_NEAR((corner->WorldPosition() - Vec2{1160, -490}).Length(), 0, 1e-3);
  // Band stretches by the full 600, so its right edge moves 300, and the node pinned to that edge
  // goes from 50 to 350.
  EXPECT_NEAR((inBand->WorldPosition() - Vec2{350, 490}).Length(), 0, 1e-3)
      << "pinned within a stretched band";
  corner->SetWorldPosition({0, 0});
  EXPECT_NEAR(corner->WorldPosition().Length(), 0, 1e-3);
  corner->SetParent({});
  EXPECT_NEAR(corner->WorldPosition().Length(), 0, 1e-3);
  column->SetSize({200, 1000});
  // Setting a size on a stretched node gives that size as it stands now, not one to which the
  // stretch is added.
  EXPECT_EQ(column->Size(), (Vec2{200, 1000}));
  EXPECT_EQ(column->LaidOutSize(), (Vec2{200, 1000}));
}

TEST_F(Nodes, ReferencesAndActionsOfACopyPointIntoTheCopy) {
  const Ref<Witness> outside = Witness::On("Outside");
  const Ref<Witness> top = Witness::On("Top");
  const Ref<Witness> inner = Witness::On("Inner", top->GetNode());
  inner->count = 5;
  top->friends = {inner, outside};
  top->actions = ParseActions("Witness.Add(2); Witness.Add(-1)");
  // The first call gets a target of its own; the second has none and goes to the node passed to
  // Invoke.
  top->actions.calls[0].target = inner->GetNode();

  const Ref<Node> copy = top->GetNode()->Clone();
  const Ref<Witness> twin = copy->Get<Witness>();
  twin->actions.Invoke(copy);
  EXPECT_EQ(copy->Name(), "Top(Clone)");
  // References into the copied tree now point at the copies, while the one leading outside is
  // kept.
  EXPECT_THAT(twin->friends, ElementsAre(copy->Child<Witness>("Inner"), outside));
  // The copied Inner had 5 and got Add(2), since the call's target was moved to the copy too. The
  // twin itself got Add(-1), and the original Inner stays at 5.
  EXPECT_EQ(twin->friends[0]->count, 7);
  EXPECT_EQ(twin->count, -1);
  EXPECT_EQ(inner->count, 5);
}

TEST_F(Nodes, BadCallsAreRefused) {
  for (const char* text :
       {"Witness", "Witness.Add(1", "Nobody.Add(1)", "Witness.Fly", "Witness.Add(x)", "Witness.Vanish(1)"}) {
    // The text may be refused by the parser or by CheckCall, as both run inside the macro. An
    // empty list would fail the test, because at throws out_of_range.
    EXPECT_THROW(CheckCall(ParseActions(text).calls.at(0)), std::invalid_argument) << text;
  }
}

TEST_F(Nodes, AnExceptionIsLoggedWithItsPlaceAndTheFrameGoesOn) {
  // Nothing is called Absent, so using the result of Find throws in the middle of the update.
  Witness::On("Broken", Node::Create("Canvas"))->onUpdate = [] { Find("Absent")->Destroy(); };
  const Ref<Witness> next = Witness::On("Next");
  next->onUpdate = [next] { ++next->count; };
  Step();
  EXPECT_EQ(next->count, 1);
  // The log names what was looked for as well as the component and the path of the node whose
  // update failed.
  EXPECT_THAT(TakeErrors(),
              ElementsAre(AllOf(HasSubstr("\"Absent\""), HasSubstr("Witness on Canvas/Broken"))));
}

}  // namespace
}  // namespace platform
