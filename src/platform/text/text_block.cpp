#include "platform/text/text_block.h"

#include <algorithm>

#include "platform/assets/bundle.h"
#include "platform/text/rich_text.h"
#include "platform/text/typeface.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

// As shares of the font size.
constexpr double LinePitch = 1.15;
constexpr double BoldWidening = 0.03;
constexpr double SmallestScale = 0.15;
// Texts can come from outside, so their length and their letters are bounded.
constexpr size_t LongestText = 20000;
constexpr double LargestSize = 600;

double BoundedSize(double size) { return size > 1 ? std::min(size, LargestSize) : 1; }

// The label's own typeface, then those that stand in for characters it lacks.
class TypefaceChain {
 public:
  explicit TypefaceChain(const Font& font) : own_(font ? Typeface::Of(font) : Resource("Fonts/Main")) {}

  const std::shared_ptr<Typeface>& Own() const { return own_; }

  std::shared_ptr<Typeface> For(char32_t character) const {
    if (character < ' ' || (own_ && own_->Has(character))) return own_;
    for (const char* name : {"Fonts/Main", "Fonts/Emoji"}) {
      auto other = Resource(name);
      if (other && other->Has(character)) return other;
    }
    return own_;
  }

 private:
  static std::shared_ptr<Typeface> Resource(std::string_view name) {
    return Resources() ? Typeface::Of(Resources().LoadFont(name)) : nullptr;
  }

  std::shared_ptr<Typeface> own_;
};

// A joiner or a variation selector, which belongs with the character before it.
bool IsAttached(char32_t character) {
  return character == 0x200D || (character >= 0xFE00 && character <= 0xFE0F);
}

// Until they are placed, pens hold only the glyphs' own small shifts.
void AddRun(std::vector<PlacedGlyph>& glyphs, const TextSettings& settings, const TextSpan& span,
            std::string_view run, const std::shared_ptr<Typeface>& typeface) {
  if (!typeface) return;
  const auto size = static_cast<float>(BoundedSize(span.size.value_or(settings.size)));
  for (const ShapedGlyph& shaped : typeface->Shape(run)) {
    const auto first = static_cast<unsigned char>(run[shaped.offset]);
    const double advance = first < ' ' ? 0 : shaped.advance + (span.isBold ? BoldWidening : 0);
    glyphs.push_back({first <= ' ' ? nullptr : typeface, shaped.id,
                      run.data() - settings.text.data() + shaped.offset, shaped.shift * size, size,
                      static_cast<float>(advance * size), span.color, span.isBold});
  }
}

std::vector<PlacedGlyph> Shape(const TextSettings& settings, const TypefaceChain& chain) {
  const std::string_view text = std::string_view(settings.text).substr(0, LongestText);
  std::vector<PlacedGlyph> glyphs;
  for (const TextSpan& span : settings.isRich ? ParseRichText(text) : std::vector<TextSpan>{{text}}) {
    size_t start = 0;
    std::shared_ptr<Typeface> current;
    for (size_t at = 0; at < span.text.size(); at = NextCharacter(span.text, at)) {
      const char32_t character = CharacterAt(span.text, at);
      const auto typeface = current && IsAttached(character) ? current : chain.For(character);
      if (typeface == current) continue;
      AddRun(glyphs, settings, span, span.text.substr(start, at - start), std::exchange(current, typeface));
      start = at;
    }
    AddRun(glyphs, settings, span, span.text.substr(start), current);
  }
  glyphs.push_back({.offset = text.size(), .size = static_cast<float>(BoundedSize(settings.size))});
  return glyphs;
}

struct Line {
  size_t begin = 0;
  size_t end = 0;
  // Without the spaces at its end.
  double width = 0;
  double size = 0;
  double top = 0;
};

struct Lines {
  std::vector<Line> all;
  Vec2 extent;
  bool splitsWord = false;
};

Line Measure(const std::vector<PlacedGlyph>& glyphs, size_t begin, size_t end) {
  Line line{begin, end};
  double pen = 0;
  for (size_t i = begin; i < end; ++i) {
    pen += glyphs[i].advance;
    if (!glyphs[i].typeface) continue;
    line.width = pen;
    line.size = std::max<double>(line.size, glyphs[i].size);
  }
  if (line.size == 0) line.size = glyphs[begin].size;
  return line;
}

// Where the line that starts at `begin` ends.
size_t LineEnd(const TextBlock& block, size_t begin, double width, bool& splitsWord) {
  double pen = 0;
  size_t lastBreak = begin;
  for (size_t i = begin; i + 1 < block.glyphs.size(); ++i) {
    const PlacedGlyph& glyph = block.glyphs[i];
    if (block.settings.text[glyph.offset] == '\n') return i + 1;
    pen += glyph.advance;
    if (!glyph.typeface) {
      lastBreak = i + 1;
    } else if (pen > width && i > begin) {
      splitsWord |= lastBreak == begin;
      return lastBreak == begin ? i : lastBreak;
    }
  }
  return block.glyphs.size();
}

// The room for the letters, in their own units, when they are drawn at that scale.
Vec2 Room(const TextBlock& block, double scale) {
  return {block.box.x > 0 ? block.box.x / scale - 2 * block.settings.outline + 0.01 : HUGE_VAL,
          block.box.y > 0 ? block.box.y / scale + 0.01 : HUGE_VAL};
}

bool EndsParagraph(const TextBlock& block, size_t end) {
  return end >= block.glyphs.size() || block.settings.text[block.glyphs[end - 1].offset] == '\n';
}

// Where the last word in [begin, end) starts, or `begin` when the range holds no more than one word.
size_t LastWordStart(const std::vector<PlacedGlyph>& glyphs, size_t begin, size_t end) {
  size_t at = end;
  while (at > begin && !glyphs[at - 1].typeface) --at;
  while (at > begin && glyphs[at - 1].typeface) --at;
  return at;
}

// A paragraph of several lines whose last line would be one short word, such as "it.", takes the word before
// it down to that line too, where both fit.
void KeepLastWordCompany(const TextBlock& block, double width, std::vector<size_t>& ends) {
  constexpr size_t ShortWord = 4;
  for (size_t line = 1; line < ends.size(); ++line) {
    const size_t begin = ends[line - 1];
    const size_t end = ends[line];
    // Only after a break at a space, never one within a word.
    if (!EndsParagraph(block, end) || EndsParagraph(block, begin) || block.glyphs[begin - 1].typeface)
      continue;
    const size_t wordStart = LastWordStart(block.glyphs, begin, end);
    size_t letters = 0;
    for (size_t i = wordStart; i < end; ++i) letters += block.glyphs[i].typeface ? 1 : 0;
    if (wordStart != begin || letters == 0 || letters > ShortWord) continue;
    const size_t lineBefore = line > 1 ? ends[line - 2] : 0;
    const size_t moved = LastWordStart(block.glyphs, lineBefore, begin);
    if (moved == lineBefore || Measure(block.glyphs, moved, end).width > width) continue;
    ends[line - 1] = moved;
  }
}

Lines BreakLines(const TextBlock& block, double scale) {
  const double width = block.settings.wraps ? Room(block, scale).x : HUGE_VAL;
  Lines lines;
  std::vector<size_t> ends;
  for (size_t begin = 0; begin < block.glyphs.size(); begin = ends.back())
    ends.push_back(LineEnd(block, begin, width, lines.splitsWord));
  KeepLastWordCompany(block, width, ends);
  for (size_t index = 0, begin = 0; index < ends.size(); begin = ends[index++]) {
    Line line = Measure(block.glyphs, begin, ends[index]);
    if (begin > 0) line.top = lines.extent.y + line.size * (LinePitch * block.settings.lineSpacing - 1);
    lines.extent = {std::max<double>(lines.extent.x, line.width), line.top + line.size};
    lines.all.push_back(line);
  }
  return lines;
}

// The largest scale, from `least` up, at which it fits; nothing when it never does.
std::optional<double> FittingScale(const TextBlock& block, double least, bool maySplitWords) {
  const auto fits = [&](double scale) {
    const Lines lines = BreakLines(block, scale);
    const Vec2 room = Room(block, scale);
    return (maySplitWords || !lines.splitsWord) && lines.extent.x <= room.x && lines.extent.y <= room.y;
  };
  if (fits(1)) return 1;
  if (!fits(least)) return std::nullopt;
  double tooLarge = 1;
  while (tooLarge - least > 0.005) {
    const double middle = (least + tooLarge) / 2;
    (fits(middle) ? least : tooLarge) = middle;
  }
  return least;
}

double ShrunkScale(const TextBlock& block) {
  // A word is split only when keeping it whole would take less than half the size.
  if (const auto scale = FittingScale(block, 0.5, false)) return *scale;
  return FittingScale(block, SmallestScale, true).value_or(SmallestScale);
}

void Place(TextBlock& block, const Lines& lines, double capitalHeight) {
  const double scale = block.scale;
  const double margin = block.settings.outline * scale;
  block.extent = lines.extent * scale + Vec2{2 * margin, 0};
  const double top = (block.box.y - block.extent.y) * ShareBefore(block.settings.verticalAlign);
  for (const Line& line : lines.all) {
    // Capitals stand in the middle of their line, so a caption is centred on its button.
    Vec2 pen{margin + (block.box.x - 2 * margin - line.width * scale) * ShareBefore(block.settings.align),
             top + (line.top + line.size * (1 + capitalHeight) / 2) * scale};
    for (size_t i = line.begin; i < line.end; ++i) {
      PlacedGlyph& glyph = block.glyphs[i];
      glyph.pen = pen + glyph.pen * scale;
      glyph.size *= static_cast<float>(scale);
      glyph.advance *= static_cast<float>(scale);
      pen.x += glyph.advance;
    }
  }
}

Rect CaretBefore(const PlacedGlyph& glyph) {
  return {glyph.pen - Vec2{0.03, 0.88} * glyph.size, glyph.pen + Vec2{0.03, 0.18} * glyph.size};
}

}  // namespace

TextBlock LayOutText(const TextSettings& settings, Vec2 box) {
  const TypefaceChain chain(settings.font);
  TextBlock block{settings, box, Shape(settings, chain)};
  if (settings.shrinksToFit) block.scale = ShrunkScale(block);
  Place(block, BreakLines(block, block.scale), chain.Own() ? chain.Own()->CapitalHeight() : 0);
  return block;
}

Rect TextBlock::CaretAt(size_t offset) const {
  const auto found = std::ranges::lower_bound(glyphs, offset, {}, &PlacedGlyph::offset);
  return CaretBefore(found == glyphs.end() ? glyphs.back() : *found);
}

size_t TextBlock::OffsetNear(Vec2 point) const {
  const auto distance = [point](const PlacedGlyph& glyph) {
    const Vec2 away = CaretBefore(glyph).Centre() - point;
    return std::pair(std::round(std::abs(away.y)), std::abs(away.x));
  };
  return std::ranges::min_element(glyphs, {}, distance)->offset;
}

}  // namespace platform
