// Lets the player drag a tutorial card into a hand, and tells the tutorial whether it was the right move.
#pragma once

#include "cards/prelude.h"
#include "platform/ui/pointer.h"

namespace cards {

class TutorialSceneLogic;

// Where a card belongs is set in the scene. Raises `TutorialStartedDrag`; sends nothing to the server.
class TutorialDragHandler : public Component, public DragListener {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  // Strictly inside the box, taken to be the size of `PlayerBox`.
  bool IsInDist(const Ref<Node>& box, Vec2 position) const;

  Ref<Node> PlayerBox;
  // Other hands, where the card counts as wrongly placed; either may be unset.
  Ref<Node> WrongPlayerBox1;
  Ref<Node> WrongPlayerBox2;
  Ref<Node> WrongPlayerSlot1;
  Ref<Node> WrongPlayerSlot2;
  Ref<Node> PlayerSlot;
  bool IsCorrectAnswer = false;
  Ref<TutorialSceneLogic> tutorial;

  Vec2 startPosition;
  double containerWidth = 0;
  double containerHeight = 0;
  bool IsDraggedToPlace = false;

 private:
  void SettleIn(const Ref<Node>& place);
  void Verdict();
  Routine AnimateWrongAnswer(Vec2 dropped);
  bool IsInWrongBox(const Ref<Node>& box, Vec2 position) const { return box && IsInDist(box, position); }

  bool isDragging_ = false;
  bool isReturning_ = false;
};

}  // namespace cards
