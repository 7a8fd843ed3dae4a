// A frame as a list of things to paint, and the painting of what differs from the frame before.
#pragma once

#include <span>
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
// The whole screen as the first `stamps` stamps of a frame leave it.
struct Backdrop {
  const Bitmap* pixels = nullptr;
  size_t stamps = 0;
};

// The first stamps that both frames have alike.
size_t SameStamps(const std::vector<Stamp>& before, const std::vector<Stamp>& after);
// Over black, or over a copy of the backdrop, whose stamps must be the first of these.
void PaintStamps(Bitmap& screen, const PixelRect& area, std::span<const Stamp> stamps,
                 const Backdrop& backdrop = {});

}  // namespace platform
