// The tutorial's pointing hand, which shows a drag from a card to a slot a number of times.
#pragma once

#include "cards/prelude.h"

namespace cards {

class HandPointerHelper : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // Set `IsPlayHandAnimation` first. To stop it, clear that and call HideSuggestion.
  void HandPointerAnimation(int count);
  void HandPointerAnimation(const Ref<Node>& from, const Ref<Node>& to, int count);
  void HideSuggestion();

  Ref<Node> HandPointer;
  Ref<Image> HandPointerImage;
  // The frame round the hand that `To` belongs to.
  Ref<Node> HighlightContainer;
  // Holds the slot highlight.
  Ref<Node> SlotHighlightObj;
  Ref<Node> From;
  Ref<Node> To;
  bool IsPlayHandAnimation = false;

 private:
  Routine Point(int count);
  void HighlightTarget();

  Ref<Node> slothighlightanimation;
};

}  // namespace cards
