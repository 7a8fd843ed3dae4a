/*
 * Works out the corner radius from the node's current size at every call, so resizing needs no
 * update here.
 */
#include "platform/ui/mask.h"

namespace platform {

REGISTER_COMPONENT(Mask);

void Mask::Declare(Declaration& declare) {
  declare.Field("round", isRound_);
  declare.Field("radius", radius_);
}

double Mask::Radius() const {
  const Vec2 size = GetNode()->Size();
  const double largest = std::min(size.x, size.y) / 2;
  // The outer bound turns a negative radius into 0.
  return std::max(0.0, isRound_ ? largest : std::min(radius_, largest));
}

}  // namespace platform
