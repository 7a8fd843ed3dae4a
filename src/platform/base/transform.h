// An affine map of the plane.
#pragma once

#include <algorithm>
#include <numbers>

#include "platform/base/geometry.h"

namespace platform {

struct Transform {
  // Where the unit vectors and the origin land.
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin;

  // Scales, then turns anticlockwise, then moves.
  static Transform Placing(Vec2 position, Vec2 scale = {1, 1}, double degrees = 0) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const double radians = degrees * std::numbers::pi / 180;
    const Vec2 along{std::cos(radians), std::sin(radians)};
    return {along * scale.x, Vec2{-along.y, along.x} * scale.y, position};
  }

  Vec2 Direction(Vec2 v) const { return {xAxis.x * v.x + yAxis.x * v.y, xAxis.y * v.x + yAxis.y * v.y}; }
  Vec2 operator()(Vec2 point) const { return Direction(point) + origin; }
  // First `inner`, then this.
  Transform operator*(const Transform& inner) const {
    return {Direction(inner.xAxis), Direction(inner.yAxis), (*this)(inner.origin)};
  }
  bool operator==(const Transform&) const = default;

  // The upright box around a mapped rectangle.
  Rect Around(const Rect& rect) const {
    const Vec2 half = rect.Size() * 0.5;
    const Vec2 reach{std::abs(xAxis.x * half.x) + std::abs(yAxis.x * half.y),
                     std::abs(xAxis.y * half.x) + std::abs(yAxis.y * half.y)};
    const Vec2 centre = (*this)(rect.Centre());
    return {centre - reach, centre + reach};
  }

  // Nothing when it flattens the plane, or holds something that is no number.
  std::optional<Transform> Inverse() const {
    const double determinant = double{xAxis.x} * yAxis.y - double{xAxis.y} * yAxis.x;
    if (!std::isfinite(determinant + origin.x + origin.y) || std::abs(determinant) < 1e-9) return {};
    Transform inverse{Vec2{yAxis.y, -xAxis.y} * (1 / determinant),
                      Vec2{-yAxis.x, xAxis.x} * (1 / determinant)};
    inverse.origin = inverse.Direction(origin) * -1;
    return inverse;
  }
};

}  // namespace platform
