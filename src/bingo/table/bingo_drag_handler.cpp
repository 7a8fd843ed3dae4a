/*
 * Moves a ball with the pointer, then either hands it to GameObjects or slides it back. PickUp
 * stores the ball's slot and the slot's name before moving it to TopLayer, and the drop and the
 * way back depend on them. CanBeTaken is asked at the start and again at the drop, and the click
 * handler asks it for taps.
 */
#include "bingo/table/bingo_drag_handler.h"

#include "bingo/table/ball.h"
#include "bingo/table/bingo_boosts.h"
#include "bingo/table/bingo_click_handler.h"
#include "bingo/table/bingo_game_objects.h"
#include "cards/table/opponent.h"
#include "core/events/table_state.h"
#include "core/log/error_manager.h"

namespace bingo {

REGISTER_COMPONENT(BingoDragHandler);

void BingoDragHandler::Declare(Declaration& declare) {
  declare.Field("GameObjects", GameObjects);
  declare.Field("TopLayer", TopLayer);
}

void BingoDragHandler::OnBeginDrag(const PointerEvent&) {
  const bool isPlayerTurn = TableState::Current().IsPlayerTurn;
  // Cleared first, so that after an early return below OnDrag and OnEndDrag do nothing.
  isStartedDrag = false;
  if (!isPlayerTurn || !CanBeTaken() || Pointer::FingerCount() > 1) {
    Refuse("Tried dragging",
           fmt::format("IsPlayerTurn: {},  AllowDrag: {}, Input.touchCount: {}", BoolText(isPlayerTurn),
                       BoolText(AllowDrag), Pointer::FingerCount()));
    return;
  }
  if (const Ref<BingoClickHandler> selected = BingoClickHandler::Shared().ClickedBall) selected->UnClick();
  // A ball still in TopLayer has not gone back to a slot; picking it up would store TopLayer as
  // the place to return to.
  if (GetNode()->Parent()->Name() == "TopLayer") {
    ErrorManager::ClientError("TopLayer Dragging Error", "");
    return;
  }
  PickUp();
}

bool BingoDragHandler::CanBeTaken() const {
  return AllowDrag && !GameObjects->PlayerBoosts->IsBoostUnderWay();
}

void BingoDragHandler::Refuse(std::string_view message, std::string_view details) const {
  if (Contains(GetNode()->Parent()->Name(), CenterSlotName)) ErrorManager::ClientLog(message, details);
  if (!TableState::Current().IsPlayerTurn) Find<Opponent>("Opponent")->ShowMyTurnText();
}

void BingoDragHandler::PickUp() {
  const Ref<Node> node = GetNode();
  isStartedDrag = true;
  Shared().itemBeingDragged = node;
  // Must be read before SetParent below replaces the parent, which is what tells the ball's slot.
  startParent = node->Parent();
  itemBeingDraggedCenterSlot = startParent->Name();
  // It may still be growing, or sliding back from the last drag.
  KillTweensOf(node);
  node->SetParent(TopLayer);
  node->SetScale(1);
  EventManager::TriggerEvent(eventNames::StartedDraggingCard);

  BallValue = Get<Ball>()->Value;
  Get<Ball>()->PutArrowsAway();
  HighlightOpenSquare(GameObjects->PlayerDragHighlightContainer, GameObjects->PlayerSquares, BallValue);
  HighlightOpenSquare(GameObjects->OpponentDragHighlightContainer, GameObjects->OpponentSquares, BallValue);
}

void BingoDragHandler::OnDrag(const PointerEvent& event) {
  if (isStartedDrag) GetNode()->SetWorldPosition(event.position);
}

void BingoDragHandler::OnEndDrag(const PointerEvent& event) {
  // Reads and clears the flag in one step, so the drag counts as over even if Drop throws.
  if (!std::exchange(isStartedDrag, false)) return;
  try {
    Drop(event.position);
  } catch (const std::exception& error) {
    EventManager::TriggerEvent(eventNames::ErrUnknown,
                               {fmt::format("Exception on end drag: {}", error.what()), GetNode()->Path()});
    // Without this the ball would stay in TopLayer, where OnBeginDrag turns it away.
    MoveCardBackToStartPosition();
  }
}

void BingoDragHandler::Drop(Vec2 point) {
  StopHighlights();
  // The round may have ended, or a boost been pressed, while the ball was held.
  if (!CanBeTaken() || !GameObjects->IsDropArea(point)) {
    MoveCardBackToStartPosition();
    return;
  }
  // Closed before the hand-over, so that neither a drag nor a tap can take this ball again until
  // AllowDrag is set anew.
  AllowDrag = false;
  GameObjects->TakeBall(Get<Ball>(), itemBeingDraggedCenterSlot);
}

void BingoDragHandler::StopHighlights() {
  GameObjects->PlayerDragHighlightContainer->SetActive(false);
  GameObjects->OpponentDragHighlightContainer->SetActive(false);
}

void BingoDragHandler::MoveCardBackToStartPosition() {
  GetNode()->SetParent(startParent);
  // The arrows that PickUp put away come back only when the slide has ended.
  GetNode()->MoveTo({}, 1).OnComplete({this, [this] { Get<Ball>()->BringArrowsBack(); }});
  Shared().itemBeingDragged = {};
  EventManager::TriggerEvent(eventNames::MoveCardBackToStartPosition);
}

}  // namespace bingo
