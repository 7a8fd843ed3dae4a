// Lets the tutorial's player take a ball by tapping it: it flies to its one destination, and the scene
// hears whether it was the right ball.
#pragma once

#include "bingo/tutorial/tutorial_ball.h"
#include "platform/ui/pointer.h"

namespace bingo {

class BingoTutorialClickHandler : public TutorialBall, public PressListener {
 public:
  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace bingo
