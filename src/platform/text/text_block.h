// A text broken into lines, shrunk to fit and aligned in its box.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/text/text_settings.h"

namespace platform {

class Typeface;

// Lengths here are canvas units from the box's top left corner, with y down.
struct PlacedGlyph {
  // Null for what leaves no ink: a space, a line break, the end of the text.
  std::shared_ptr<Typeface> typeface;
  uint32_t id = 0;
  size_t offset = 0;
  // On the baseline.
  Vec2 pen;
  float size = 0;
  float advance = 0;
  std::optional<Color> color;
  bool isBold = false;
};

struct TextBlock {
  TextSettings settings;
  Vec2 box;
  // The last one marks the end of the text.
  std::vector<PlacedGlyph> glyphs;
  // How far it had to shrink: 1 when it fits as it is.
  double scale = 1;
  Vec2 extent;

  // Where a caret before that byte stands.
  Rect CaretAt(size_t offset) const;
  size_t OffsetNear(Vec2 point) const;
};

// A side of the box that is 0 sets no bound.
TextBlock LayOutText(const TextSettings& settings, Vec2 box);

}  // namespace platform
