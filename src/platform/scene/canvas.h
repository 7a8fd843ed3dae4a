// The canvas that the current application's scenes are shown on, which takes the shape of its screen.
#pragma once

#include "platform/base/geometry.h"

namespace platform {

// LaidOutCanvas until a screen has given it its shape.
Vec2 CanvasSize();
// Takes the shape of a screen of that many pixels: see CanvasFor.
void FitCanvasTo(int width, int height);

}  // namespace platform
