/*
 * Keeps one fixed list of window sizes, built on first use and shared by all callers.
 */
#include "drive/window_shapes.h"

namespace drive {

const std::vector<WindowShape>& WindowShapes() {
  static const std::vector<WindowShape> shapes = {
      {"", 1280, 720}, {"-16x10", 1152, 720}, {"-4x3", 960, 720}, {"-5x4", 900, 720}, {"-21x9", 1680, 720},
  };
  return shapes;
}

}  // namespace drive
