/*
 * Lets a card follow the pointer and judges it where it is dropped. A drop in a hand settles the
 * card there by SettleIn, whose finished move calls Verdict, and that reports to the tutorial. A
 * drop elsewhere glides back unreported. A wrong card also goes through AnimateWrongAnswer, which
 * returns it to the parent it came from.
 */
#include "cards/tutorial/tutorial_drag_handler.h"

#include "cards/tutorial/tutorial_scene_logic.h"
#include "core/events/event_manager.h"

namespace cards {
namespace {

constexpr double SettleSeconds = 0.5;
constexpr double ReturnSeconds = 1;
constexpr double WrongSeconds = 2.5;

}  // namespace

REGISTER_COMPONENT(TutorialDragHandler);

void TutorialDragHandler::Declare(Declaration& declare) {
  declare.Field("PlayerBox", PlayerBox);
  declare.Field("WrongPlayerBox1", WrongPlayerBox1);
  declare.Field("WrongPlayerBox2", WrongPlayerBox2);
  declare.Field("WrongPlayerSlot1", WrongPlayerSlot1);
  declare.Field("WrongPlayerSlot2", WrongPlayerSlot2);
  declare.Field("PlayerSlot", PlayerSlot);
  declare.Field("IsCorrectAnswer", IsCorrectAnswer);
  declare.Field("tutorial", tutorial);
}

void TutorialDragHandler::Start() {
  IsDraggedToPlace = false;
  // Half sizes, since IsInDist measures from the centre: a box 300 wide and centred at x 400 takes
  // drops between 250 and 550, edges excluded.
  containerWidth = PlayerBox->Size().x / 2;
  containerHeight = PlayerBox->Size().y / 2;
}

void TutorialDragHandler::OnBeginDrag(const PointerEvent&) {
  // A drag begun while the card is on its way home is refused here, and OnDrag and OnEndDrag then
  // ignore it too.
  isDragging_ = !isReturning_;
  if (!isDragging_) return;
  GetNode()->BringToFront();
  startPosition = GetNode()->Position();
  EventManager::TriggerEvent(eventNames::TutorialStartedDrag);
}

void TutorialDragHandler::OnDrag(const PointerEvent& event) {
  if (isDragging_) GetNode()->SetWorldPosition(event.position);
}

void TutorialDragHandler::OnEndDrag(const PointerEvent&) {
  if (!std::exchange(isDragging_, false)) return;
  const Vec2 dropped = GetNode()->WorldPosition();
  IsDraggedToPlace = false;
  if (IsInDist(PlayerBox, dropped)) {
    IsDraggedToPlace = true;
    // The right hand but the wrong card: Verdict needs both flags, so this still counts as wrong.
    if (!IsCorrectAnswer) {
      Run(AnimateWrongAnswer(dropped));
      return;
    }
    SettleIn(PlayerSlot);
  } else if (IsInWrongBox(WrongPlayerBox1, dropped) || IsInWrongBox(WrongPlayerBox2, dropped)) {
    Run(AnimateWrongAnswer(dropped));
  } else {
    GetNode()->MoveTo(startPosition, ReturnSeconds);
  }
}

bool TutorialDragHandler::IsInDist(const Ref<Node>& box, Vec2 position) const {
  const Vec2 centre = box->WorldPosition();
  return centre.y - containerHeight < position.y && position.y < centre.y + containerHeight &&
         centre.x - containerWidth < position.x && position.x < centre.x + containerWidth;
}

void TutorialDragHandler::SettleIn(const Ref<Node>& place) {
  // Keeping the world position lets the card glide from where it was dropped instead of jumping.
  GetNode()->SetParent(place, Keep::World);
  GetNode()->MoveTo({}, SettleSeconds).OnComplete({this, &TutorialDragHandler::Verdict});
}

void TutorialDragHandler::Verdict() {
  if (IsDraggedToPlace && IsCorrectAnswer) {
    tutorial->CorrectAnswer();
    SetEnabled(false);
  } else {
    tutorial->WrongAnswer();
  }
}

// The card settles where it was dropped, and goes back to the bank a little later.
Routine TutorialDragHandler::AnimateWrongAnswer(Vec2 dropped) {
  const Ref<Node> card = GetNode();
  // Taken before SettleIn changes the parent; `startPosition` is local to this one.
  const Ref<Node> parent = card->Parent();
  // Until it is back, so that its way home stays the one it came by.
  isReturning_ = true;
  const ScopeGuard returned([this] { isReturning_ = false; });
  // Stands for a wrong card dropped in the player's own box; the other boxes replace it.
  Ref<Node> place = PlayerSlot;
  if (IsInWrongBox(WrongPlayerBox1, dropped)) {
    place = WrongPlayerSlot1;
  } else if (IsInWrongBox(WrongPlayerBox2, dropped)) {
    place = WrongPlayerSlot2;
  }
  SettleIn(place);
  // Counted from the drop: 0.5 seconds to settle, then 2 in the slot while the verdict is given.
  co_await Seconds(WrongSeconds);
  card->SetParent(parent, Keep::World);
  co_await card->MoveTo(startPosition, ReturnSeconds);
}

}  // namespace cards
