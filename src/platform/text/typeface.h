// An open font file: it shapes text into glyphs and draws their coverage.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/assets.h"

namespace platform {

// Lengths are shares of the font size. Nothing is hinted, so a text has one shape at every density.
struct ShapedGlyph {
  uint32_t id = 0;
  // Where its first character begins, in bytes.
  size_t offset = 0;
  float advance = 0;
  Vec2 shift;
};

// Good until the typeface next draws.
struct GlyphPixels {
  const uint8_t* rows = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  // From the pen to the top left corner, with y down.
  int left = 0;
  int top = 0;
};

class Typeface {
 public:
  // Opened once in a run. Null for an empty font or a file that cannot be read.
  static std::shared_ptr<Typeface> Of(const Font& font);
  ~Typeface();

  bool Has(char32_t character) const;
  std::vector<ShapedGlyph> Shape(std::string_view text) const;
  double CapitalHeight() const;

  // Emoji fonts hold pictures of one size in place of outlines.
  bool HasPictures() const;
  // Premultiplied 32-bit pixels.
  GlyphPixels Picture(uint32_t glyph);
  // One byte a pixel. `size` and `growth`, a round-cornered widening on all sides, are in pixels; `fraction`
  // is how far right of a whole pixel the pen stands.
  GlyphPixels Coverage(uint32_t glyph, double size, double growth, double fraction);

 private:
  struct State;
  explicit Typeface(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace platform
