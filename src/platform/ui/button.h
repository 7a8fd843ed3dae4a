// A control that reacts to a press and calls what is bound to it.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace platform {

class Button : public Component, public PressListener {
 public:
  void Declare(Declaration& declare) override;

  bool IsInteractable() const;
  void SetInteractable(bool interactable);
  // As if it had been tapped, whether or not it could be.
  void Click();

  // What content bound, called before the listeners.
  Actions Bound;
  Signal<> Clicked;
};

}  // namespace platform
