// What images and texts share: a colour, and whether they catch touches.
#pragma once

#include "platform/scene/component.h"

namespace platform {

// Fills its node's rectangle, and is neither drawn nor touched while disabled.
class Graphic : public Component {
 public:
  void Declare(Declaration& declare) override;

  Color GetColor() const;
  void SetColor(Color color);
  double Alpha() const;
  void SetAlpha(double alpha);
  Tween FadeTo(double alpha, double seconds);
  Tween TintTo(Color color, double seconds);

  bool IsTouchTarget() const;
  void SetTouchTarget(bool isTarget);

 private:
  Color color_ = White;
  bool isTouchTarget_ = false;
};

}  // namespace platform
