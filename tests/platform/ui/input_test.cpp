/*
 * Feeds presses, moves, wheel turns and keys into Input and checks which node is hit and which
 * callbacks run. Recorders on two nodes and click handlers on two buttons write into one list, so
 * its order is the order of events across nodes. The tests let steps pass between giving input and
 * checking what it did, while hit tests answer at once for the scene as it stands.
 */
#include "platform/ui/input.h"

#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"
#include "support/ui_fixture.h"

namespace platform {
namespace {

using testing::ElementsAre;

class Recorder : public Component, public PressListener, public DragListener, public DropListener {
 public:
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
  // Dragging moves the node instead of adding a note, so the notes do not depend on how many moves
  // a drag is made of.
  void OnDrag(const PointerEvent& event) override {
    GetNode()->SetPosition(GetNode()->Position() + event.delta);
  }
  void OnEndDrag(const PointerEvent&) override { Note("end"); }
  void OnDrop(const PointerEvent& event) override { Note("takes " + event.dragged->Name()); }

  // Points to the list of the fixture and must be set before the first event reaches the node.
  std::vector<std::string>* notes = nullptr;

 private:
  void Note(const std::string& what) { notes->push_back(GetNode()->Name() + " " + what); }
};

class InputTest : public UiFixture {
 protected:
  InputTest() {
    Open("Controls");
    for (const char* name : {"Token", "Tray"}) Find(name)->Add<Recorder>()->notes = &notes;
    for (const char* name : {"Button", "Row1"}) {
      Find<Button>(name)->Clicked.Add({RunOwner(), [this, name] { notes.emplace_back(name); }});
    }
  }

  static Vec2 At(std::string_view name) { return Find(name)->WorldPosition(); }
  static std::string Hit(Vec2 point) { return Input::HitTest(point) ? Input::HitTest(point)->Name() : ""; }

  void Drag(Vec2 from, Vec2 to) {
    Input::Press(from);
    // Five equal moves, each after a step, the last of which lands on the target. With the same
    // start and end this is a tap that does not move.
    for (int step = 1; step <= 5; ++step) {
      Steps();
      Input::Move(from + (to - from) * (step / 5.0));
    }
    Input::Release(to);
    Steps();
  }
  void Tap(std::string_view name) { Drag(At(name), At(name)); }

  std::vector<std::string> notes;
};

TEST_F(InputTest, HitsBySortingLayerThenTreeOrder) {
  // Both nodes now lie on one spot. In the same sorting layer the tree order puts Tray on top, and
  // a higher layer outranks that order.
  Find("Token")->SetPosition(At("Tray"));
  EXPECT_EQ(Hit(At("Tray")), "Tray");
  Find("Token")->SetSortingLayer("Popups");
  EXPECT_EQ(Hit(At("Tray")), "Token");
  // An invisible node still takes hits, while one scaled to nothing has no area left to hit.
  Find("Token")->SetOpacity(0);
  EXPECT_EQ(Hit(At("Tray")), "Token");
  Find("Token")->SetScale(0.0);
  EXPECT_EQ(Hit(At("Tray")), "Tray");
  Find("Canvas")->SetTakesTouches(false);
  EXPECT_EQ(Hit(At("Tray")), "");
}

TEST_F(InputTest, HitsFollowRotationMasksAndScrollViews) {
  // The button reaches at least 149 to the side but less than 140 upwards, so this point is inside
  // only once the button is turned.
  EXPECT_EQ(Hit(At("Button") + Vec2{0, 140}), "");
  Find("Button")->SetRotation(90);
  EXPECT_EQ(Hit(At("Button") + Vec2{0, 140}), "Button");
  EXPECT_EQ(Hit(At("Round") + Vec2{95, 0}), "Masked");
  // This point is about 120 from the centre, though neither coordinate exceeds 95. A square mask
  // would let it through, a round one does not.
  EXPECT_EQ(Hit(At("Round") + Vec2{85, 85}), "");
  EXPECT_EQ(Hit(At("Row2")), "Row2");
  EXPECT_EQ(Hit(At("Row3")), "");
}

TEST_F(InputTest, AButtonClicksOnlyWhenLetGoOverItWhileInteractable) {
  // Three ways to get no click: letting go elsewhere, a cancelled press, and a button that is not
  // interactable.
  Drag(At("Button"), At("Tray"));
  Input::Press(At("Button"));
  Input::Cancel();
  Input::Release(At("Button"));
  Steps();
  Find<Button>("Button")->SetInteractable(false);
  Tap("Button");
  EXPECT_THAT(notes, ElementsAre());

  Find<Button>("Button")->SetInteractable(true);
  Drag(At("Button"), At("Button") + Vec2{149, 0});
  EXPECT_THAT(notes, ElementsAre("Button"));
  // The button must be back at its normal size once the press is over.
  EXPECT_EQ(Find("Button")->Scale(), Vec2(1, 1));
}

TEST_F(InputTest, TwoFingersClickAButtonOnce) {
  // Both fingers go down before either is lifted, and the pair counts as one click.
  for (int finger : {1, 2}) Input::Press(At("Button"), finger);
  Steps();
  EXPECT_EQ(Pointer::FingerCount(), 2);
  EXPECT_TRUE(Pointer::WasPressed());
  for (int finger : {1, 2}) Input::Release(At("Button"), finger);
  Steps();
  EXPECT_FALSE(Pointer::IsDown() || Pointer::WasPressed());
  EXPECT_THAT(notes, ElementsAre("Button"));
}

TEST_F(InputTest, ADragDropsThroughTheDraggedNodeAndIsNoClick) {
  // A move of about 7 units is still a click and starts no drag.
  Drag(At("Token"), At("Token") + Vec2{5, 5});
  EXPECT_THAT(std::exchange(notes, {}), ElementsAre("Token down", "Token up", "Token click"));

  // Token now covers Tray at the place of the drop, so the drop must look past the dragged node to
  // find its taker. It comes after the release and before the end of the drag.
  Find("Token")->BringToFront();
  Drag(At("Token"), At("Tray"));
  EXPECT_THAT(notes, ElementsAre("Token down", "Token begin", "Token up", "Tray takes Token", "Token end"));
  EXPECT_NEAR((At("Token") - At("Tray")).Length(), 0, 0.01);
}

TEST_F(InputTest, SurvivesNodesThatGoInTheirOwnClickOrUnderTheFinger) {
  const Ref<Node> button = Find("Button");
  // The handler of the fixture was added first and notes the click, then this one destroys the
  // button while its click is still being handled.
  button->Get<Button>()->Clicked.Add({button, [button] { button->Destroy(); }});
  Tap("Button");
  EXPECT_FALSE(button);

  Input::Press(At("Token"));
  Input::Move(At("Tray"));
  Steps();
  // Opening another scene removes Token in the middle of its drag. The release that follows has no
  // node to go to, so neither an up nor an end is noted.
  Open("Layouts");
  Input::Release({});
  Steps();
  EXPECT_THAT(notes, ElementsAre("Button", "Token down", "Token begin"));
}

TEST_F(InputTest, AScrollViewTakesTheDragFromItsButtonsCoastsAndStaysInBounds) {
  const auto view = Find<ScrollView>("List");
  EXPECT_EQ(view->NormalizedPosition().y, 1);
  // The drag starts on a button, yet the view takes it over and no click is noted. The 30 units
  // sideways must not move the content.
  Drag(At("Row1"), At("Row1") + Vec2{30, 150});
  const float released = view->NormalizedPosition().y;
  // The content coasts on after the release, by more than 0.3 of its range, and stops at the lower
  // bound.
  Steps(200);
  EXPECT_LT(view->NormalizedPosition().y, released - 0.3);
  EXPECT_GE(view->NormalizedPosition().y, -0.001);
  EXPECT_EQ(view->Content()->Position().x, 0);
  EXPECT_THAT(notes, ElementsAre());

  view->SetNormalizedPosition({0, 1});
  // Pulling down at the top drags the content beyond its bound, and it springs back within 60
  // steps.
  Drag(At("List"), At("List") - Vec2{0, 300});
  EXPECT_GT(view->NormalizedPosition().y, 1);
  Steps(60);
  EXPECT_NEAR(view->NormalizedPosition().y, 1, 0.001);

  Input::Wheel(At("List"), {0, -2});
  Steps();
  // Two notches of the wheel move the content by 240 of the 700 units it can travel, which leaves
  // about 0.657.
  EXPECT_NEAR(view->NormalizedPosition().y, 1 - 240.0 / 700, 0.001);
  view->Reveal(Find("Row1"));
  EXPECT_NEAR(At("Row1").y, At("List").y + 100, 0.01);
  Tap("Row1");
  EXPECT_THAT(notes, ElementsAre("Row1"));
}

TEST_F(InputTest, AFieldEditsWholeCharactersWithinItsLimit) {
  using enum Input::Key;
  const auto field = Find<InputField>("Field");
  field->EditEnded.Add({RunOwner(), [this](const std::string& text) { notes.push_back(text); }});
  // No field has the focus yet, so this text goes nowhere.
  Input::Type("unheard");
  Tap("Field");
  // The line break and the invalid byte are dropped and the tag stays plain text. The limit counts
  // characters and not bytes: a, é, the gift, the three of the tag, c and d make 8.
  Input::Type("aé\n\xFF🎁<b>cdefgh");
  Steps();
  EXPECT_EQ(Find<Text>("Typed")->PlainText(), "aé🎁<b>cd");
  EXPECT_EQ(Find<Text>("Used")->PlainText(), "8/8") << "a full field says so";
  EXPECT_FALSE(Find("Hint"));

  // From the start, Right passes the a, Delete removes é, Right passes the gift and Backspace
  // removes it. The X then lands after the a.
  for (const Input::Key key : {Home, Right, Delete, Right, Backspace}) Input::PressKey(key);
  Input::Type("X");
  Input::PressKey(Enter);
  Tap("Field");
  Input::PressKey(SelectAll);
  Input::Type("");
  // Tapping elsewhere ends the edit, and its note comes before the click of the button.
  Tap("Button");
  EXPECT_THAT(notes, ElementsAre("aX<b>cd", "", "Button"));
  EXPECT_TRUE(Find("Hint"));
  EXPECT_EQ(Find<Text>("Used")->PlainText(), "0/8");
  EXPECT_FALSE(Input::FocusedNode());
}

TEST_F(InputTest, TheBackKeyLastsOneStep) {
  Input::PressKey(Input::Key::Back);
  Steps();
  EXPECT_TRUE(IsBackKeyPressed());
  Steps();
  EXPECT_FALSE(IsBackKeyPressed());
}

}  // namespace
}  // namespace platform
