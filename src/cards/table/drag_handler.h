// Lets the player drag a card from the bank into a free slot of the three hands.
#pragma once

#include <string>
#include <vector>

#include "cards/prelude.h"
#include "core/events/event_manager.h"
#include "platform/ui/pointer.h"

namespace cards {

// Raises `StartedDraggingCard`, and then `FinishedDragging` or `MoveCardBackToStartPosition`.
class DragHandler : public Component, public DragListener {
 public:
  struct Statics {
    // The player's nine slots; a taken one is empty here. The table puts a robbed slot back.
    std::vector<Ref<Node>> RightSlots;
    Ref<Node> itemBeingDragged;
    // The three hands, from the top.
    std::vector<Ref<Node>> RightContainers;
    Ref<Node> HighlightContainer;
    Ref<Node> CurrentHighlightedSlot;
    Ref<Node> SlotHighlightAnimation;
    // Half of a hand's size.
    double containerWidth = 0;
    double containerHeight = 0;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  // Takes the room's colours for the slot highlight; transparent black leaves one as it is drawn.
  static void Init(Color backgroundColor, Color animationColor);
  // A slot highlight below `parent`; empty when the bundle is.
  static Ref<Node> CreateSlotHighlight(const Bundle& bundle, const Ref<Node>& parent);
  static double CalcDistanceFromSlot(Vec2 slot, Vec2 card);

  void Declare(Declaration& declare) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  void StopHighlights();
  void MoveCardBackToStartPosition();

  // Where a card is while it is dragged, above everything else.
  Ref<Node> TopLayer;
  bool AllowDrag = false;

 private:
  void RefuseDrag();
  void PickUp();
  void CancelDrag();
  void PutDown(const Ref<Node>& place);
  void HighlightNearestHand(Vec2 card);
  void HighlightNearestSlot(Vec2 card);
  void Drop();
  void PlaceIn(const Ref<Node>& slot);
  Routine WaitForEndOfFrameThenTrigger(EventPayload payload);

  std::string itemBeingDraggedCenterSlot;
  Ref<Node> startParent;
  // The highlighted hand, or -1.
  int ContainerIndex = -1;
  bool isStartedDrag = false;
};

}  // namespace cards
