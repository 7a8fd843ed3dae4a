/*
 * Makes finished bitmaps out of decoded pictures and glyphs: sprites stretched in nine slices,
 * bitmaps cut down to a share of themselves, rounded masks, and blocks of text. The four public
 * painters do not depend on each other, and nothing is kept between calls. For text, InkOf first
 * gives the area, RasterText makes a bitmap of that size and records its corner, and the outline,
 * shadow and letters are then placed relative to that corner. Sprites and cuts can spread their
 * rows over the bands they are given.
 */
#include "platform/draw/rasters.h"

#include <cstring>

#include "platform/assets/asset_data.h"
#include "platform/text/text_block.h"
#include "platform/text/typeface.h"
#include "platform/ui/shown_nodes.h"

namespace platform {
namespace {

constexpr Color ShadowColor{0, 0, 0, 0.4};
// As shares of the font size.
constexpr double BoldGrowth = 0.015;
constexpr double EmojiWidth = 1.15;
constexpr double EmojiRise = 0.36;
constexpr double LargestEffect = 60;

// Where the three slices of one side begin and end. Borders that do not fit shrink together.
std::array<int, 4> Cuts(int length, double first, double last) {
  // Negative borders count as none. With a length of 10 and borders of 12 and 8, the shrink is 0.5
  // and the cuts are 0, 6, 6, 10.
  first = std::max(0.0, first);
  last = std::max(0.0, last);
  const double shrink = first + last > length ? length / (first + last) : 1;
  const auto near = static_cast<int>(std::lround(first * shrink));
  // Rounding both borders up can make them cross: a length of 5 with borders of 5 and 5 gives 3
  // and 5 - 3 = 2. The max moves the second cut back to 3, so no slice has a negative length.
  return {0, near, std::max(near, length - static_cast<int>(std::lround(last * shrink))), length};
}

// Borders that meet still need a pixel to stretch between them.
std::array<int, 4> SourceCuts(int length, double first, double last) {
  // Cuts of 0, 6, 6, 10 become 0, 6, 7, 10: the middle takes its pixel from the last border, or
  // from the first where that one fills the whole length.
  std::array<int, 4> cuts = Cuts(length, first, last);
  cuts[1] = std::min(cuts[1], length - 1);
  cuts[2] = std::max(cuts[2], cuts[1] + 1);
  return cuts;
}

// The edge is softened over one pixel: a depth of -0.5 or less gives 0, a depth of 0 gives 127,
// and 0.5 or more gives 255.
uint8_t CoverageAt(double depth) { return static_cast<uint8_t>(std::clamp(depth + 0.5, 0.0, 1.0) * 255); }

// `depthOf` tells how many pixels inside the kept part a point lies; points are from the centre, with y up.
void KeepWhere(Bitmap& bitmap, const RowBands& bands, const auto& depthOf) {
  // Bands may run at the same time, so a call writes only to the rows it is given, and `depthOf`
  // must only read what it captures.
  const auto keep = [&](const Rows& rows) {
    for (int y = rows.top; y < rows.bottom; ++y) {
      uint32_t* row = bitmap.Colors(y);
      for (int x = 0; x < bitmap.Width(); ++x) {
        if (row[x] == 0) continue;
        const double depth = depthOf(x + 0.5 - bitmap.Width() / 2.0, bitmap.Height() / 2.0 - y - 0.5);
        if (depth < 0.5) row[x] = Thinned(row[x], CoverageAt(depth));
      }
    }
  };
  if (bands) {
    bands(bitmap.Height(), bitmap.Width(), keep);
  } else {
    keep({0, bitmap.Height()});
  }
}

// In the units of the glyphs' pens, before density. The limit applies to the setting, not to the
// scaled result.
double OutlineOf(const TextBlock& block) {
  return std::clamp(block.settings.outline, 0.0, LargestEffect) * block.scale;
}
double ShadowOf(const TextBlock& block) {
  return std::clamp(block.settings.shadow, 0.0, LargestEffect) * block.scale;
}

// Copies row by row because the glyph's stride may differ from the bitmap's. Coverage takes one
// byte a pixel, the other formats four.
Bitmap CopyOf(const GlyphPixels& pixels, Bitmap::Format format) {
  Bitmap copy(format, pixels.width, pixels.height);
  const size_t rowBytes = static_cast<size_t>(pixels.width) * (format == Bitmap::Format::Coverage ? 1 : 4);
  for (int y = 0; y < pixels.height; ++y) {
    std::memcpy(copy.Row(y), pixels.rows + static_cast<ptrdiff_t>(y) * pixels.stride, rowBytes);
  }
  return copy;
}

void PaintEmoji(Bitmap& target, const PlacedGlyph& glyph, Vec2 pen, double density) {
  const GlyphPixels pixels = glyph.typeface->Picture(glyph.id);
  if (pixels.width == 0 || pixels.height == 0) return;
  // The width comes from the font size and the height from the picture's proportions. At size 20
  // and density 2 the emoji is 46 pixels wide, and its centre lies 14.4 pixels above the baseline.
  const double width = glyph.size * EmojiWidth * density;
  const Vec2 half = Vec2{width, width * pixels.height / pixels.width} * 0.5;
  const Vec2 centre = pen + Vec2{glyph.advance / 2, -glyph.size * EmojiRise} * density;
  const PixelRect area = PixelRect::Nearest({centre - half, centre + half});
  if (area.IsEmpty()) return;
  Bitmap sized(Bitmap::Format::Translucent, area.Width(), area.Height());
  sized.StretchFrom(CopyOf(pixels, Bitmap::Format::Translucent));
  target.Paint(area, {&sized, Transform::Placing({area.left, area.top})});
}

void PaintLetter(Bitmap& target, const PlacedGlyph& glyph, Vec2 pen, double density, double growth,
                 Color color) {
  if (glyph.isBold) growth += glyph.size * BoldGrowth;
  // Only the whole part of the pen's column places the bitmap; the rest goes into the glyph's own
  // coverage. A pen at 10.25 gives column 10 and a shift of 0.25, so letters keep their spacing
  // without being resampled.
  const float column = std::floor(pen.x);
  const GlyphPixels pixels =
      glyph.typeface->Coverage(glyph.id, glyph.size * density, growth * density, pen.x - column);
  if (pixels.width == 0 || pixels.height == 0) return;
  const Bitmap coverage = CopyOf(pixels, Bitmap::Format::Coverage);
  // Baselines lie on whole pixels, which keeps horizontal strokes sharp.
  const Vec2 corner{column + pixels.left, std::round(pen.y) + pixels.top};
  target.Paint(PixelRect::Nearest({corner, corner + Vec2{pixels.width, pixels.height}}), {.color = color}, 1,
               {&coverage, Transform::Placing(corner)});
}

// All of it lies under all the letters, so that no letter's outline covers its neighbour.
void PaintOutlineAndShadow(Bitmap& target, const TextBlock& block, double density, Color outlineColor) {
  // One mask gathers every letter, grown by the outline, and is then painted once in each colour.
  // Overlapping letters therefore do not darken a translucent shadow twice. Emoji get neither
  // outline nor shadow.
  Bitmap shape(Bitmap::Format::Coverage, target.Width(), target.Height());
  for (const PlacedGlyph& glyph : block.glyphs) {
    if (!glyph.typeface || glyph.typeface->HasPictures()) continue;
    PaintLetter(shape, glyph, glyph.pen * density - target.corner, density, OutlineOf(block), White);
  }
  // The shadow goes first, so that the outline covers it. Its drop is rounded up to whole pixels,
  // so even a faint one shows.
  if (ShadowOf(block) > 0) {
    const Vec2 drop{0, std::ceil(ShadowOf(block) * density)};
    target.Paint(target.Bounds(), {.color = ShadowColor}, 1, {&shape, Transform::Placing(drop)});
  }
  if (OutlineOf(block) > 0) target.Paint(target.Bounds(), {.color = outlineColor}, 1, {&shape});
}

}  // namespace

Bitmap RasterSprite(const detail::SpriteData& sprite, const Bitmap& decoded, int width, int height,
                    Vec2 density, const RowBands& bands) {
  const detail::Borders& borders = sprite.borders;
  // Borders are in the sprite's units, while the decoded picture may have another resolution. A
  // sprite 100 wide that is decoded at 200 has a border of 10 at 20 pixels.
  const Vec2 own{decoded.Width() / sprite.size.x, decoded.Height() / sprite.size.y};
  const auto fromX = SourceCuts(decoded.Width(), borders.left * own.x, borders.right * own.x);
  const auto fromY = SourceCuts(decoded.Height(), borders.top * own.y, borders.bottom * own.y);

  // The ends of a pill grow with its height, and so stay round.
  if (borders.AreSidesOnly()) density.x = static_cast<float>(height) / sprite.size.y;

  // Corners keep their shape in a rectangle that is too small for them.
  const double shrink = std::min({1.0f, width / std::max(1.0f, (borders.left + borders.right) * density.x),
                                  height / std::max(1.0f, (borders.top + borders.bottom) * density.y)});
  // Both axes shrink by the same factor; Cuts alone would shrink each by itself and distort the
  // corners. Borders of 20 and 20 in a width of 30 give 0.75, so each becomes 15 and the middle
  // column is empty.
  density = density * shrink;
  const auto toX = Cuts(width, borders.left * density.x, borders.right * density.x);
  const auto toY = Cuts(height, borders.top * density.y, borders.bottom * density.y);

  Bitmap bitmap(decoded.GetFormat(), width, height, bands);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const PixelRect from{fromX[column], fromY[row], fromX[column + 1], fromY[row + 1]};
      const PixelRect to{toX[column], toY[row], toX[column + 1], toY[row + 1]};
      if (!from.IsEmpty() && !to.IsEmpty()) bitmap.Part(to).StretchFrom(decoded.Part(from), bands);
    }
  }
  return bitmap;
}

// Depth is measured from the centre. Filling 0.3 of a width of 100 from the left gives -20 - x,
// which keeps the 30 columns left of -20; mirroring flips the sign of the axis.
void CutToFill(Bitmap& bitmap, FillKind kind, double amount, const RowBands& bands) {
  const bool isMirrored = kind == FillKind::Right || kind == FillKind::Top || kind == FillKind::Anticlockwise;
  const double side = isMirrored ? -1 : 1;
  if (kind == FillKind::Left || kind == FillKind::Right) {
    return KeepWhere(bitmap, bands,
                     [&](double x, double) { return (amount - 0.5) * bitmap.Width() - x * side; });
  }
  if (kind == FillKind::Bottom || kind == FillKind::Top) {
    return KeepWhere(bitmap, bands,
                     [&](double, double y) { return (amount - 0.5) * bitmap.Height() - y * side; });
  }
  // A sector is what two half planes share, or beyond half a turn what either has.
  const double sine = std::sin(amount * 2 * std::numbers::pi);
  const double cosine = std::cos(amount * 2 * std::numbers::pi);
  // The sector starts straight up and runs clockwise, or the other way when x is mirrored. At 0.25
  // the smaller of x and y keeps the upper right quarter; at 0.75 the larger of x and -y drops
  // only the upper left one.
  KeepWhere(bitmap, bands, [&](double x, double y) {
    const double pastStart = x * side;
    const double beforeEnd = y * sine - x * side * cosine;
    return amount <= 0.5 ? std::min(pastStart, beforeEnd) : std::max(pastStart, beforeEnd);
  });
}

Bitmap RasterRoundedMask(int width, int height, double radius) {
  Bitmap mask(Bitmap::Format::Coverage, width, height);
  mask.Fill(mask.Bounds(), White);
  const Rect rect{{}, {width, height}};
  for (int y = 0; y < height; ++y) {
    uint8_t* row = mask.Row(y);
    for (int x = 0; x < (width + 1) / 2; ++x) {
      const uint8_t coverage = CoverageAt(-DistanceToEdge(rect, radius, {x + 0.5, y + 0.5}));
      // Coverage only grows towards the middle of a row, so the rest keeps the full value it was
      // filled with.
      if (coverage == 255) break;
      row[x] = row[width - 1 - x] = coverage;
    }
  }
  return mask;
}

// Estimated from font sizes, not measured from the glyphs. Size 20 with an advance of 10 at pen 0,
// 0 spans -3, -21 to 13, 6; an outline of 2 and a shadow of 3 widen that to -5, -23 and 15, 11.
// RasterText has no room for ink beyond it.
Rect InkOf(const TextBlock& block) {
  std::optional<Rect> ink;
  for (const PlacedGlyph& glyph : block.glyphs) {
    if (!glyph.typeface) continue;
    const Vec2 min = glyph.pen - Vec2{0.15, 1.05} * glyph.size;
    const Vec2 max = glyph.pen + Vec2{glyph.advance + 0.15 * glyph.size, 0.3 * glyph.size};
    if (!ink) ink = {min, max};
    ink = {{std::min(ink->min.x, min.x), std::min(ink->min.y, min.y)},
           {std::max(ink->max.x, max.x), std::max(ink->max.y, max.y)}};
  }
  if (!ink) return {};
  const Vec2 outline{OutlineOf(block), OutlineOf(block)};
  return {ink->min - outline, ink->max + outline + Vec2{0, ShadowOf(block)}};
}

Bitmap RasterText(const TextBlock& block, double density, Color color, Color outlineColor) {
  const Rect ink = InkOf(block);
  const PixelRect area = PixelRect::Around({ink.min * density, ink.max * density});
  // A block without ink still gives a bitmap of one pixel.
  Bitmap bitmap(Bitmap::Format::Translucent, std::max(1, area.Width()), std::max(1, area.Height()));
  // Must be set before anything is painted, since PaintOutlineAndShadow reads it too. With a left
  // edge of -10, a pen at 0 lands in column 10.
  bitmap.corner = {area.left, area.top};
  if (OutlineOf(block) > 0 || ShadowOf(block) > 0)
    PaintOutlineAndShadow(bitmap, block, density, outlineColor);
  for (const PlacedGlyph& glyph : block.glyphs) {
    if (!glyph.typeface) continue;
    const Vec2 pen = glyph.pen * density - bitmap.corner;
    if (glyph.typeface->HasPictures()) {
      PaintEmoji(bitmap, glyph, pen, density);
    } else {
      // Letters are painted without the outline's growth, which leaves its rim visible around
      // them. A glyph's own colour goes before the block's.
      PaintLetter(bitmap, glyph, pen, density, 0, glyph.color.value_or(color));
    }
  }
  return bitmap;
}

}  // namespace platform
