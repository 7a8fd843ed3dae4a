// The shapes of the players' windows that every screen is laid out for, all 720 pixels high.
#pragma once

#include <string>
#include <vector>

namespace drive {

struct WindowShape {
  // Added to a picture's name; 16:9, the first, has none.
  std::string suffix;
  int width = 0;
  int height = 0;
};

// 16:9, then 16:10, 4:3, 5:4 and 21:9.
const std::vector<WindowShape>& WindowShapes();

}  // namespace drive
