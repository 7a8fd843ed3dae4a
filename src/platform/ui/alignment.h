// Where texts and laid-out children sit in their rectangle.
#pragma once

namespace platform {

enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// The share of the spare room that lies to the left, or above.
constexpr double ShareBefore(Align align) { return static_cast<int>(align) / 2.0; }
constexpr double ShareBefore(VerticalAlign align) { return static_cast<int>(align) / 2.0; }

}  // namespace platform
