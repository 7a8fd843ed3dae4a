// Lets the table's animations call back into the game at the right frame.
#pragma once

#include "cards/prelude.h"

namespace cards {

class Robber;

// The base of a room's detonator on "TopLayer/Additions", which waits for its animation's end.
class Detonation : public Component {
 public:
  bool IsFinishedDetonating = false;
};

// Every operation is the target of an animation event.
class AnimationsSyncer : public Component {
 public:
  void Declare(Declaration& declare) override;

  void HideHistory();
  void ShowTheOpponentCards();
  void ShowHandResult();
  void FinishedShrinkingHistory();
  void FinishedDetonationAnimation();
  void FinishedPresentAnimation();
  void FinishedShowingNextRoomUnlocked();

  Ref<Robber> RobberScript;
};

}  // namespace cards
