// The shapes of window that players have, for tests of what a screen laid out for each of them keeps clear.
#pragma once

#include <array>
#include <string_view>

#include "platform/base/geometry.h"
#include "platform/scene/canvas.h"

namespace support {

struct WindowShape {
  std::string_view name;
  int width = 0;
  int height = 0;
};

inline constexpr std::array<WindowShape, 5> WindowShapes{
    {{"16:9", 1280, 720}, {"16:10", 1152, 720}, {"4:3", 960, 720}, {"5:4", 900, 720}, {"21:9", 1680, 720}}};

// Lays the running scene out for each shape in turn, and for 16:9 again at the end.
template <typename Check>
void ForEachShape(Check check) {
  for (const WindowShape& shape : WindowShapes) {
    platform::FitCanvasTo(shape.width, shape.height);
    check(shape);
  }
  platform::FitCanvasTo(1280, 720);
}

// The canvas's rectangle, which is the window's.
inline platform::Rect CanvasRect() {
  const platform::Vec2 half = platform::CanvasSize() * 0.5;
  return {{-half.x, -half.y}, half};
}

// Whether two rectangles share more than an edge.
inline bool Meet(const platform::Rect& a, const platform::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The table picture's bottom units that its rail, and the floor below it, take at every shape.
inline constexpr double TableRailHeight = 84;

}  // namespace support
