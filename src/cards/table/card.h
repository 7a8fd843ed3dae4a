// The value and suit of a card on the table, and the pictures that show them.
#pragma once

#include <string_view>

#include "cards/prelude.h"

namespace cards {

// Its node has the children "Content", "Content/Value" and "Frozen", and an animator with the states
// "FlipCard" (which ends by raising `CardFinishedFlipping`), "HideCard", "HideHistoryCard" and "ShowCard".
class Card : public Component {
 public:
  void Declare(Declaration& declare) override;

  CardFullValue FullValue() const { return {value, shape}; }
  // Shows and becomes that ordinary card.
  void ShowFace(CardFullValue face);
  // Enables the animator and plays that state.
  void Play(std::string_view state);
  bool IsFlipping() const;
  void DisableAnimator();

  // Gone from a special card.
  Ref<Image> ShapeImage;
  // The rank, or the whole picture of a special card.
  Ref<Image> ValueImage;
  int value = 0;
  Shape shape = Shape::None;
  // The slot (0 to 8) of its owner's hands that it was put in.
  int actualPosition = 0;
};

}  // namespace cards
