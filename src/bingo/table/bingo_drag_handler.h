// Lets the player take a ball by dragging it onto the own card or the boost bar.
#pragma once

#include <string>

#include "bingo/prelude.h"
#include "platform/ui/pointer.h"

namespace bingo {

class BingoGameObjects;

class BingoDragHandler : public Component, public DragListener {
 public:
  struct Statics {
    Ref<Node> itemBeingDragged;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  void Declare(Declaration& declare) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  // Whether the ball may be taken now: the controller allows it, and no boost of the player's is under way.
  bool CanBeTaken() const;
  void StopHighlights();
  void MoveCardBackToStartPosition();
  // Answers a tap or drag that cannot take the ball now.
  void Refuse(std::string_view message, std::string_view details) const;

  Ref<BingoGameObjects> GameObjects;
  Ref<Node> TopLayer;
  // Whether the ball may be taken now, by a tap as well. The table controller sets it.
  bool AllowDrag = false;

 private:
  void PickUp();
  void Drop(Vec2 point);

  std::string itemBeingDraggedCenterSlot;
  Ref<Node> startParent;
  bool isStartedDrag = false;
  int BallValue = 0;
};

}  // namespace bingo
