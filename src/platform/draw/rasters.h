// Makes the bitmaps that the renderer keeps: each has exactly the pixels it will have on the screen.
#pragma once

#include "platform/draw/bitmap.h"
#include "platform/ui/image.h"

namespace platform {

struct TextBlock;

// The sprite's decoded picture at that size, as nine slices when it has borders. `density` is in pixels a
// unit.
Bitmap RasterSprite(const detail::SpriteData& sprite, const Bitmap& decoded, int width, int height,
                    Vec2 density, const RowBands& bands = {});
// Clears what lies beyond `amount`.
void CutToFill(Bitmap& bitmap, FillKind kind, double amount, const RowBands& bands = {});
Bitmap RasterRoundedMask(int width, int height, double radius);

// The part of its box, in units with y down, that a text's ink stays within.
Rect InkOf(const TextBlock& block);
Bitmap RasterText(const TextBlock& block, double density, Color color, Color outlineColor);

}  // namespace platform
