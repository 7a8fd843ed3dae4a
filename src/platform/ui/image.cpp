/*
 * Keeps a sprite with its fill settings and works out the rectangle it is drawn in.
 */
#include "platform/ui/image.h"

namespace platform {

REGISTER_COMPONENT(Image);

void Image::Declare(Declaration& declare) {
  Graphic::Declare(declare);
  declare.Field("sprite", sprite_);
  declare.Field("fill", fill_);
  declare.Field("fillKind", fillKind_, {"left", "right", "bottom", "top", "clockwise", "anticlockwise"});
  declare.Field("keepAspect", keepsAspect_);
}

const Sprite& Image::GetSprite() const { return sprite_; }
void Image::SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }

void Image::SetNativeSize() {
  if (sprite_) GetNode()->SetSize(sprite_.NativeSize());
}

double Image::Fill() const { return fill_; }
// Written so that a share of nothing (0 / 0) shows as empty.
void Image::SetFill(double amount) { fill_ = amount > 0 ? std::min(amount, 1.0) : 0; }
FillKind Image::GetFillKind() const { return fillKind_; }

Rect Image::DrawnRect() const {
  const Rect rect = GetNode()->LocalRect();
  if (!keepsAspect_ || !sprite_) return rect;
  const Vec2 native = sprite_.NativeSize();
  // The smaller ratio makes the whole sprite fit. A 100 by 50 sprite in a 200 by 200 rectangle has
  // ratios 2 and 4, so half is 100 by 50 and the picture covers 200 by 100 around the centre.
  const Vec2 half = native * (std::min(rect.Size().x / native.x, rect.Size().y / native.y) / 2);
  return {rect.Centre() - half, rect.Centre() + half};
}

}  // namespace platform
