// Lets the player take a ball by tapping it, and shows where a pressed ball would go.
#pragma once

#include "bingo/prelude.h"
#include "platform/ui/pointer.h"

namespace bingo {

class Ball;
class BingoDragHandler;
class BingoGameObjects;

class BingoClickHandler : public Component, public PressListener {
 public:
  struct Statics {
    Ref<BingoClickHandler> ClickedBall;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  void Declare(Declaration& declare) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

  void TakeBall();
  // Selects the ball and marks the squares that its arrows point to.
  void Highlight();
  void UnClick();

  Ref<BingoGameObjects> GameObjects;
  Ref<Node> BallHighlight;
  Ref<Ball> BallScript;
  Ref<BingoDragHandler> DragHandler;
  bool IsAllowClicked = true;
  bool IsClicked = false;

 private:
  bool CanBeTaken() const;
};

}  // namespace bingo
