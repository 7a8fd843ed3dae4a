// The picker in which the player turns a placed Wildo into any card.
#pragma once

#include <vector>

#include "cards/prelude.h"
#include "core/events/event_manager.h"

namespace cards {

class HorizontalScrollSnap;

// On the root of "Prefabs/Game/WildoContainer", which is the kit's `WildoPicker`. Raises `WildoPicked`.
class Wildo : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // Takes the payload of the Wildo's `FinishedDragging`.
  void Init(const EventPayload& payload);
  void ShapeClicked(Shape shape);
  void DoneClicked();
  void FinishHidingWildo();

  Ref<Node> WildoContainer;
  Ref<HorizontalScrollSnap> HSS;
  // Holds "Card2" to "Card14".
  Ref<Node> Content;
  Ref<Node> PickShapeArrow;
  Ref<Animator> ShapesAnimator;
  // Club, spade, diamond, heart.
  std::vector<Ref<Node>> selectedShapes;
  // The card to replace; a caller that does without Init sets it.
  Ref<Node> selectedWildo;

 private:
  Routine SetStartingCard(int startCard);
  void ShowSuit(Shape shape);
  void FadeHint(double alpha, double seconds);

  Shape SelectedShape = Shape::None;
  int wildoTakenFrom = 0;
};

}  // namespace cards
