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

  // How it is drawn now. A press and the dimming change nothing on the node, so they fight no animation.
  double DrawnScale() const;
  double DrawnBrightness() const;

  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  AudioClip sound_;
  bool isInteractable_ = true;
  bool squashes_ = true;
  bool dims_ = true;
  bool isHeld_ = false;
  // When it was last pressed or let go, in run seconds.
  double changedAt_ = -1;
};

}  // namespace platform
