/*
 * Holds a card's value and suit, puts the matching sprites into its two images and switches its
 * animator on and off. ShowFace changes the values and the pictures together, so they can't drift
 * apart.
 */
#include "cards/table/card.h"

#include "cards/table/card_generator.h"

namespace cards {

REGISTER_COMPONENT(Card);

void Card::Declare(Declaration& declare) {
  declare.Field("ShapeImage", ShapeImage);
  declare.Field("ValueImage", ValueImage);
  declare.Field("value", value);
  // The names follow the order of Shape's values, starting at 0.
  declare.Field("shape", shape, {"None", "Club", "Spade", "Diamond", "Heart", "Generic"});
  declare.Field("actualPosition", actualPosition);
  declare.Operation("DisableAnimator", this, &Card::DisableAnimator);
}

void Card::ShowFace(CardFullValue face) {
  value = face.value;
  shape = face.shape;
  ShapeImage->SetSprite(CardGenerator::GetShapeSprite(shape));
  ValueImage->SetSprite(CardGenerator::GetValueImage(shape, value));
}

void Card::Play(std::string_view state) {
  const Ref<Animator> animator = Get<Animator>();
  animator->SetEnabled(true);
  animator->Play(state);
}

// A disabled animator counts as not flipping, whatever state it was left in.
bool Card::IsFlipping() const {
  const Ref<Animator> animator = Get<Animator>();
  return animator->IsActiveAndEnabled() && animator->IsInState("FlipCard");
}

void Card::DisableAnimator() { Get<Animator>()->SetEnabled(false); }

}  // namespace cards
