// A frame as a list of things to paint, and the painting of what differs from the frame before.
#pragma once

#include <cstdint>
#include <optional>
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
  // Without a bitmap or a fan it fills its bounds with `color`.
  PlacedBitmap picture;
  Color color = White;
  double opacity = 1;
  // It touches no pixel outside these.
  PixelRect bounds;
  PlacedBitmap mask;
  // A fan of rays in `color`, placed from its own space, in which its rim is the unit circle.
  std::optional<Transform> fan;

  bool operator==(const Stamp&) const = default;
};

inline constexpr size_t Unmatched = SIZE_MAX;

// For each stamp of the frame before, where it stands unchanged in this one, or Unmatched. The stamps that
// are found keep their order.
std::vector<size_t> MatchStamps(std::span<const Stamp> before, std::span<const Stamp> after);
// Areas that do not overlap, outside which both frames look the same.
std::vector<PixelRect> ChangedAreas(std::span<const Stamp> before, std::span<const Stamp> after);
std::vector<PixelRect> ChangedAreas(std::span<const Stamp> before, std::span<const Stamp> after,
                                    std::span<const size_t> matches);
// The whole screen as the first `stamps` stamps of a frame leave it.
struct Backdrop {
  const Bitmap* pixels = nullptr;
  size_t stamps = 0;
};
// What painting an area starts from: the first stamp that it paints, over the backdrop or black, or over
// nothing when that stamp hides all of the area.
struct PaintStart {
  size_t first = 0;
  enum class Over { Nothing, Backdrop, Black } over = Over::Black;
};
PaintStart StartOf(const PixelRect& area, std::span<const Stamp> stamps, const Backdrop& backdrop = {});
// Over black, or over a copy of the backdrop, whose stamps must be the first of these. Only the area's
// `rows`, when they are narrowed, and with the very pixels that painting all of it gives them, so that
// several threads may paint bands of one area: what to start from is chosen for the whole area, as
// StartOf chooses it.
void PaintStamps(Bitmap& screen, const PixelRect& area, std::span<const Stamp> stamps,
                 const Backdrop& backdrop = {}, const Rows& rows = {});
void PaintStamps(Bitmap& screen, const PixelRect& area, std::span<const Stamp> stamps,
                 const Backdrop& backdrop, const Rows& rows, const PaintStart& start);

}  // namespace platform
