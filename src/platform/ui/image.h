// A picture, or without one a plain rectangle of its colour.
#pragma once

#include "platform/ui/graphic.h"

namespace platform {

// The side that a partly filled image grows from, or the way it sweeps from twelve o'clock.
enum class FillKind { Left, Right, Bottom, Top, Clockwise, Anticlockwise };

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
  FillKind GetFillKind() const;

  // The node's rectangle, or with `keepAspect` the part of it that has the sprite's proportions.
  Rect DrawnRect() const;

 private:
  Sprite sprite_;
  double fill_ = 1;
  FillKind fillKind_ = FillKind::Left;
  bool keepsAspect_ = false;
};

}  // namespace platform
