/*
 * Holds the colour and animates it through TweenValue. FadeTo moves the alpha itself, while TintTo
 * moves a share towards 1 and mixes all four channels by it.
 */
#include "platform/ui/graphic.h"

namespace platform {

void Graphic::Declare(Declaration& declare) {
  declare.Field("color", color_);
  declare.Field("touch", isTouchTarget_);
}

Color Graphic::GetColor() const { return color_; }
void Graphic::SetColor(Color color) { color_ = color; }
double Graphic::Alpha() const { return color_.a; }
void Graphic::SetAlpha(double alpha) { color_ = color_.WithAlpha(alpha); }

Tween Graphic::FadeTo(double alpha, double seconds) {
  return TweenValue(
      this, [this] { return Alpha(); }, [this](double value) { SetAlpha(value); }, alpha, seconds);
}

Tween Graphic::TintTo(Color color, double seconds) {
  // Shared by the two lambdas because the tween outlives this call. The start colour is read in
  // begin, not here, so a change made before the tween asks for its start is respected.
  const auto from = std::make_shared<Color>();
  const auto begin = [this, from] {
    *from = color_;
    return 0.0;
  };
  const auto blend = [this, from, color](double share) {
    const auto mix = [share](double a, double b) { return std::lerp(a, b, share); };
    color_ = {mix(from->r, color.r), mix(from->g, color.g), mix(from->b, color.b), mix(from->a, color.a)};
  };
  return TweenValue(this, begin, blend, 1, seconds);
}

bool Graphic::IsTouchTarget() const { return isTouchTarget_; }
void Graphic::SetTouchTarget(bool isTarget) { isTouchTarget_ = isTarget; }

}  // namespace platform
