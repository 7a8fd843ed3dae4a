// A fast loop for turned and stretched bitmaps. Pixman's is several times slower, and every win is full of
// them.
#pragma once

#include "platform/draw/bitmap.h"

namespace platform {

// False, with nothing painted, on a processor without AVX2.
bool PaintWarped(Bitmap& target, const PixelRect& area, const Brush& brush, double opacity);

}  // namespace platform
