/*
 * Turns presses on a ball into a selection or a take. A press lights the ball and the open squares
 * that its active arrows point to, the release clears that again, and a click hands the ball and
 * its slot's name to GameObjects. One ball at a time is selected, through the shared ClickedBall,
 * which the drag handler also clears when a drag begins.
 */
#include "bingo/table/bingo_click_handler.h"

#include "bingo/table/ball.h"
#include "bingo/table/bingo_drag_handler.h"
#include "bingo/table/bingo_game_objects.h"
#include "core/events/table_state.h"

namespace bingo {

REGISTER_COMPONENT(BingoClickHandler);

void BingoClickHandler::Declare(Declaration& declare) {
  declare.Field("GameObjects", GameObjects);
  declare.Field("BallHighlight", BallHighlight);
  declare.Field("BallScript", BallScript);
  declare.Field("DragHandler", DragHandler);
  declare.Operation("Highlight", this, &BingoClickHandler::Highlight);
}

bool BingoClickHandler::CanBeTaken() const { return DragHandler->CanBeTaken() && IsAllowClicked; }

void BingoClickHandler::OnPointerDown(const PointerEvent&) {
  if (CanBeTaken()) Highlight();
}

void BingoClickHandler::OnPointerUp(const PointerEvent&) {
  if (IsClicked) UnClick();
}

void BingoClickHandler::OnPointerClick(const PointerEvent&) {
  if (CanBeTaken()) {
    TakeBall();
    return;
  }
  DragHandler->Refuse("Tried clicking",
                      fmt::format("IsPlayerTurn: {},  AllowDrag: {}, IsAllowClicked: {}",
                                  BoolText(TableState::Current().IsPlayerTurn),
                                  BoolText(DragHandler->AllowDrag), BoolText(IsAllowClicked)));
}

void BingoClickHandler::TakeBall() {
  UnClick();
  // Set before the hand-over, so that a second tap on this ball is refused; nothing in this class
  // sets it back.
  IsAllowClicked = false;
  BallScript->PutArrowsAway();
  const std::string slot = GetNode()->Parent()->Name();
  GameObjects->TakeBall(BallScript, slot);
}

void BingoClickHandler::Highlight() {
  // The old selection must go first: UnClick empties ClickedBall and hides both highlight
  // containers, so running it later would undo the steps below.
  if (const Ref<BingoClickHandler> selected = Shared().ClickedBall) selected->UnClick();
  IsClicked = true;
  Shared().ClickedBall = this;
  BallHighlight->SetActive(true);

  const int number = BallScript->Value;
  if (BallScript->RightArrow->IsActive()) {
    HighlightOpenSquare(GameObjects->PlayerClickHighlightContainer, GameObjects->PlayerSquares, number);
  }
  if (BallScript->LeftArrow->IsActive()) {
    HighlightOpenSquare(GameObjects->OpponentClickHighlightContainer, GameObjects->OpponentSquares, number);
  }
}

void BingoClickHandler::UnClick() {
  IsClicked = false;
  Shared().ClickedBall = {};
  BallHighlight->SetActive(false);
  GameObjects->PlayerClickHighlightContainer->SetActive(false);
  GameObjects->OpponentClickHighlightContainer->SetActive(false);
}

}  // namespace bingo
