// A frame as a list of things to paint, and the painting of what differs from the frame before.
#pragma once

#include <vector>

#include "platform/draw/bitmap.h"

namespace platform {

struct PlacedBitmap {
  std::shared_ptr<const Bitmap> bitmap;
  // From its pixels to the screen's.
  Transform placement;

  bool operator==(const PlacedBitmap&) const = default;
};

struct Stamp {
  // Without a bitmap it fills its bounds with `color`.
  PlacedBitmap picture;
  Color color = White;
  double opacity = 1;
  // It touches no pixel outside these.
  PixelRect bounds;
  PlacedBitmap mask;

  bool operator==(const Stamp&) const = default;
};

// Areas that do not overlap, outside which both frames look the same.
std::vector<PixelRect> ChangedAreas(const std::vector<Stamp>& before, const std::vector<Stamp>& after);
// Over black.
void PaintStamps(Bitmap& screen, const PixelRect& area, const std::vector<Stamp>& stamps);

}  // namespace platform
