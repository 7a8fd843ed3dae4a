// Raises `CardClicked` with its node's name when that is tapped.
#pragma once

#include "cards/prelude.h"
#include "platform/ui/pointer.h"

namespace cards {

class ClickHandler : public Component, public PressListener {
 public:
  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace cards
