/*
 * Carries a ball from its slot along with the pointer and, on release, on to its destination or
 * back home. OnBeginDrag decides whether the drag counts and records the slot; OnDrag and
 * OnEndDrag do nothing unless it did. Callback runs when the closing flight is over.
 */
#include "bingo/tutorial/bingo_tutorial_drag_handler.h"

#include "bingo/table/ball.h"
#include "cards/table/opponent.h"

namespace bingo {

REGISTER_COMPONENT(BingoTutorialDragHandler);
REGISTER_COMPONENT(BingoTutorialDontDrag);

void BingoTutorialDragHandler::Declare(Declaration& declare) {
  TutorialBall::Declare(declare);
  declare.Field("DragArea", DragArea);
  declare.Field("SquareHighlight1", SquareHighlight1);
  declare.Field("SquareHighlight2", SquareHighlight2);
}

void BingoTutorialDragHandler::Start() {
  const Rect area = DragArea->WorldRect();
  TargetWidth = area.Size().x / 2;
  TargetHeight = area.Size().y / 2;
}

void BingoTutorialDragHandler::ShowHighlights(bool isShown) const {
  for (const Ref<Node>& highlight : {SquareHighlight1, SquareHighlight2}) {
    if (highlight) highlight->SetActive(isShown);
  }
}

void BingoTutorialDragHandler::OnBeginDrag(const PointerEvent&) {
  isStartedDrag = false;
  if (!MayMove()) return;
  const Ref<Node> ball = GetNode();
  KillTweensOf(ball);
  // The position is relative to the slot, so it is read before the ball moves to TopLayer, and
  // OnEndDrag restores the parent before it flies the ball back.
  StartPosition = ball->Position();
  startParent_ = ball->Parent();
  ball->SetParent(Find("TopLayer"));
  isStartedDrag = true;
  SetUnderWay(true);
  BallScript()->PutArrowsAway();
  ShowHighlights(true);
  EventManager::TriggerEvent(eventNames::StartedDraggingCard);
}

void BingoTutorialDragHandler::OnDrag(const PointerEvent& event) {
  if (isStartedDrag) GetNode()->SetWorldPosition(event.position);
}

void BingoTutorialDragHandler::OnEndDrag(const PointerEvent& event) {
  if (!std::exchange(isStartedDrag, false)) return;
  const Ref<Node> ball = GetNode();
  const Vec2 zone = DragArea->WorldRect().Centre();
  // The pointer is tested, not the ball, and the edge counts as outside: in a zone 200 wide
  // centred at x 300, TargetWidth is 100, so 399 is inside and 400 is not.
  IsDraggedToPlace =
      std::abs(event.position.x - zone.x) < TargetWidth && std::abs(event.position.y - zone.y) < TargetHeight;
  ShowHighlights(false);

  if (!IsDraggedToPlace) {
    ball->SetParent(startParent_);
    ball->MoveTo(StartPosition, 1).OnComplete({this, &BingoTutorialDragHandler::Callback});
    return;
  }
  const Ref<Node> destination = Destination();
  // A right ball must already be the square's child when the scene hears of it; a wrong one flies
  // there too but still belongs to its slot.
  ball->SetParent(IsCorrectAnswer ? destination : startParent_);
  ball->MoveWorldTo(destination->WorldPosition(), 0.5)
      .OnComplete({this, &BingoTutorialDragHandler::Callback});
}

void BingoTutorialDragHandler::Callback() {
  if (IsDraggedToPlace && IsCorrectAnswer) return ReportRight();
  if (IsDraggedToPlace) {
    ReportWrong();
  } else {
    // A missed drop reports no answer, so what OnBeginDrag set is taken back here, or the balls
    // would stay blocked.
    SetUnderWay(false);
  }
  Run(BringArrowsBackSoon());
}

Routine BingoTutorialDragHandler::BringArrowsBackSoon() {
  co_await Seconds(0.5);
  BallScript()->BringArrowsBack();
}

void BingoTutorialDontDrag::OnBeginDrag(const PointerEvent&) { Find<Opponent>("Opponent")->ShowMyTurnText(); }

}  // namespace bingo
