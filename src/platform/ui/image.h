// A picture, or without one a plain rectangle of its colour.
#pragma once

#include "platform/ui/graphic.h"

namespace platform {

class Image : public Graphic {
 public:
  void Declare(Declaration& declare) override;

  const Sprite& GetSprite() const;
  void SetSprite(Sprite sprite);
  // Gives the node the sprite's own size.
  void SetNativeSize();

  // How much of it shows, from 0 to 1, in the linear or radial way that content chose.
  double Fill() const;
  void SetFill(double amount);
  Tween FillTo(double amount, double seconds);
};

}  // namespace platform
