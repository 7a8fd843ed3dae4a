// Points, rectangles and colours on the canvas: at least 1920 x 1080 units, origin at the centre, y up.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace platform {

template <class T>
concept Number = std::is_arithmetic_v<T>;

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(Number auto x, Number auto y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

  float Length() const { return std::hypot(x, y); }
  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator*(double factor) const { return {x * factor, y * factor}; }
  constexpr bool operator==(const Vec2&) const = default;
};

// What scenes are laid out for. A screen of another shape has a canvas as large along the one axis and larger
// along the other, so that nothing is cut and nothing is letterboxed.
inline constexpr Vec2 LaidOutCanvas{1920, 1080};
// The canvas for a screen of that many pixels: LaidOutCanvas, grown along the axis it has to spare.
Vec2 CanvasFor(int width, int height);

struct Rect {
  Vec2 min;
  Vec2 max;

  constexpr Vec2 Size() const { return max - min; }
  constexpr Vec2 Centre() const { return (min + max) * 0.5; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// Components run from 0 to 1. The default, transparent black, also stands for "not set".
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  constexpr Color() = default;
  constexpr Color(double r, double g, double b, double a = 1)
      : r(static_cast<float>(r)),
        g(static_cast<float>(g)),
        b(static_cast<float>(b)),
        a(static_cast<float>(a)) {}

  // "#rgb", "#rrggbb", "#rrggbbaa" or a common colour name.
  static std::optional<Color> Parse(std::string_view text);
  constexpr Color WithAlpha(double alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color White{1, 1, 1};
inline constexpr Color Black{0, 0, 0};

}  // namespace platform
