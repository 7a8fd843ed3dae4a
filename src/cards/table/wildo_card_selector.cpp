/*
 * Turns the dial by the pointer's movement between frames while it is pressed, and turns each card
 * back by the same angle. Press and release only switch this on and off; Update does the work.
 */
#include "cards/table/wildo_card_selector.h"

namespace cards {
namespace {

// Degrees for each unit that the finger moves.
constexpr double Sensitivity = 0.4;

}  // namespace

REGISTER_COMPONENT(WildoCardSelector);

void WildoCardSelector::Declare(Declaration& declare) { declare.Field("Cards", Cards); }

void WildoCardSelector::Update() {
  if (!isRotating_) return;
  // The exchange stores the new position and returns the last one, so the offset covers one frame,
  // not the whole drag.
  const Vec2 offset = Pointer::Position() - std::exchange(mouseReference_, Pointer::Position());
  // Both axes count: a move of (10, 5) turns the dial by -6 degrees.
  const double rotation = GetNode()->Rotation() - (offset.x + offset.y) * Sensitivity;
  GetNode()->SetRotation(rotation);
  for (const Ref<Node>& card : Cards) card->SetRotation(-rotation);
}

void WildoCardSelector::OnPointerDown(const PointerEvent& event) {
  isRotating_ = true;
  mouseReference_ = event.position;
}

void WildoCardSelector::OnPointerUp(const PointerEvent&) { isRotating_ = false; }

}  // namespace cards
