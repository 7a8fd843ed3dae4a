// A dial that turns a fan of cards under the finger while the cards stay upright.
#pragma once

#include <vector>

#include "cards/prelude.h"
#include "platform/ui/pointer.h"

namespace cards {

class WildoCardSelector : public Component, public PressListener {
 public:
  void Declare(Declaration& declare) override;
  void Update() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  // Children of the dial.
  std::vector<Ref<Node>> Cards;

 private:
  Vec2 mouseReference_;
  bool isRotating_ = false;
};

}  // namespace cards
