// Lets the tutorial's player drag a ball: dropped inside its zone it goes to its one destination, and the
// scene hears whether it was the right ball; dropped elsewhere it goes back.
#pragma once

#include "bingo/tutorial/tutorial_ball.h"
#include "platform/ui/pointer.h"

namespace bingo {

class BingoTutorialDragHandler : public TutorialBall, public DragListener {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  // Reports the answer once the ball has arrived.
  void Callback();

  Ref<Node> DragArea;
  Ref<Node> SquareHighlight1;
  Ref<Node> SquareHighlight2;
  // Where the ball lay, in its slot, when the drag began.
  Vec2 StartPosition;
  bool isStartedDrag = false;
  bool IsDraggedToPlace = false;
  // Half the zone's width and height.
  double TargetWidth = 0;
  double TargetHeight = 0;

 private:
  void ShowHighlights(bool isShown) const;
  Routine BringArrowsBackSoon();

  // A held ball is drawn above everything; it goes back to its slot when it is let go.
  Ref<Node> startParent_;
};

// Covers the tray while the mock opponent thinks, and says so to a player who tries to drag.
class BingoTutorialDontDrag : public Component, public DragListener {
 public:
  void OnBeginDrag(const PointerEvent& event) override;
};

}  // namespace bingo
