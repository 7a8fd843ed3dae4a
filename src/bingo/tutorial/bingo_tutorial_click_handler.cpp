/*
 * Turns a tap into a one-second flight of the ball and reports the answer only when it lands.
 */
#include "bingo/tutorial/bingo_tutorial_click_handler.h"

#include "bingo/table/ball.h"

namespace bingo {

REGISTER_COMPONENT(BingoTutorialClickHandler);

void BingoTutorialClickHandler::OnPointerClick(const PointerEvent&) {
  if (!IsEnabled() || !MayMove()) return;
  EventManager::TriggerEvent(eventNames::StartedDraggingCard);
  BallScript()->PutArrowsAway();
  const Ref<Node> destination = Destination();
  const Ref<Node> ball = GetNode();
  KillTweensOf(ball);
  SetUnderWay(true);

  // A right ball becomes its destination's child before it flies, because the first exercise takes
  // the ball's parent as the square to mark. A wrong one keeps its parent and is only moved across
  // the screen.
  if (IsCorrectAnswer) {
    ball->SetParent(destination);
    ball->MoveTo({}, 1).OnComplete({this, [this] { ReportRight(); }});
    return;
  }
  ball->MoveWorldTo(destination->WorldPosition(), 1).OnComplete({this, [this] {
                                                                   ReportWrong();
                                                                   BallScript()->BringArrowsBack();
                                                                 }});
}

}  // namespace bingo
