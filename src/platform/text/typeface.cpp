/*
 * Opens each font path once per run state and serves it through two libraries: HarfBuzz shapes
 * text into glyph ids with advances in shares of the font size, and FreeType turns such an id into
 * pixels. Picture reads colour bitmaps, while Coverage scales a cached outline to the size asked
 * for.
 */
#include "platform/text/typeface.h"

#include <fmt/format.h>
#include <ft2build.h>
#include <hb.h>
#include <map>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include "platform/assets/asset_data.h"
#include "platform/run/engine_log.h"
#include "platform/run/run_state.h"

namespace platform {
namespace {

// Outlines are kept at this many pixels to the em, and scaled as they are drawn.
constexpr int OutlineSize = 128;
constexpr size_t MostKeptOutlines = 2000;

using Outline = std::unique_ptr<FT_GlyphRec, decltype(&FT_Done_Glyph)>;

struct OpenTypefaces {
  std::map<std::string, std::shared_ptr<Typeface>> byPath;
};

// FreeType measures top upwards from the baseline, so the sign is turned for y pointing down.
GlyphPixels PixelsOf(const FT_Bitmap& bitmap, int left, int top) {
  return {bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.pitch, left,
          -top};
}

}  // namespace

// The library comes first so that it is destroyed last, after the glyphs made with it. The face
// needs no deleter, since FT_Done_FreeType frees it too.
struct Typeface::State {
  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library{nullptr, FT_Done_FreeType};
  FT_Face face = nullptr;
  std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> shaper{nullptr, hb_font_destroy};
  double unitsPerEm = 1;
  // By glyph and growth. Growing is the slow part of drawing, and does not depend on the size.
  std::map<std::pair<uint32_t, FT_Fixed>, Outline> outlines;
  // Owns the bitmap whose buffer Coverage returns; a later Coverage call frees it.
  Outline drawn{nullptr, FT_Done_Glyph};

  bool Open(const std::string& path) {
    FT_Library opened = nullptr;
    if (FT_Init_FreeType(&opened) != 0) return false;
    library.reset(opened);
    if (FT_New_Face(opened, path.c_str(), 0, &face) != 0) return false;
    // A font with ready-made bitmaps takes the first of its sizes; others are set to OutlineSize.
    if ((FT_HAS_FIXED_SIZES(face) ? FT_Select_Size(face, 0) : FT_Set_Pixel_Sizes(face, 0, OutlineSize)) !=
        0) {
      return false;
    }
    hb_blob_t* file = hb_blob_create_from_file(path.c_str());
    hb_face_t* tables = hb_face_create(file, 0);
    unitsPerEm = hb_face_get_upem(tables);
    shaper.reset(hb_font_create(tables));
    // HarfBuzz counts references, so the shaper keeps the tables and the file alive after these
    // are released.
    hb_face_destroy(tables);
    hb_blob_destroy(file);
    return true;
  }

  // Returns an empty outline when the glyph cannot be loaded. Hinting is off because the outline
  // is scaled to other sizes later.
  Outline Load(uint32_t id, FT_Fixed growth) const {
    FT_Glyph glyph = nullptr;
    if (FT_Load_Glyph(face, id, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
      FT_Get_Glyph(face->glyph, &glyph);
    FT_Stroker stroker = nullptr;
    if (glyph && growth > 0 && FT_Stroker_New(library.get(), &stroker) == 0) {
      FT_Stroker_Set(stroker, growth, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      // Takes the outer border, which makes the letter fatter, and destroys the glyph it replaces,
      // so there is still one to free.
      FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
      FT_Stroker_Done(stroker);
    }
    return {glyph, FT_Done_Glyph};
  }

  FT_Glyph Grown(uint32_t id, FT_Fixed growth) {
    // The whole cache goes at once, so the pointer returned here may be dead after the next call.
    if (outlines.size() > MostKeptOutlines) outlines.clear();
    auto found = outlines.find({id, growth});
    if (found == outlines.end()) found = outlines.emplace(std::pair(id, growth), Load(id, growth)).first;
    return found->second.get();
  }
};

Typeface::Typeface(std::unique_ptr<State> state) : state_(std::move(state)) {}
Typeface::~Typeface() = default;

std::shared_ptr<Typeface> Typeface::Of(const Font& font) {
  if (!font) return nullptr;
  const std::string& path = font.Shared()->path;
  // The entry starts out null and stays so if opening fails, so a broken font is tried and logged
  // only once.
  const auto [entry, isNew] = RunState<OpenTypefaces>().byPath.try_emplace(path);
  if (!isNew) return entry->second;

  auto state = std::make_unique<State>();
  if (state->Open(path)) {
    entry->second.reset(new Typeface(std::move(state)));
  } else {
    EngineLog::Error(fmt::format("The font \"{}\" cannot be read", path));
  }
  return entry->second;
}

bool Typeface::Has(char32_t character) const { return FT_Get_Char_Index(state_->face, character) != 0; }
bool Typeface::HasPictures() const { return FT_HAS_FIXED_SIZES(state_->face); }

double Typeface::CapitalHeight() const {
  hb_glyph_extents_t extents{};
  const uint32_t capital = FT_Get_Char_Index(state_->face, 'H');
  const bool isKnown = capital != 0 && hb_font_get_glyph_extents(state_->shaper.get(), capital, &extents);
  // The bearing is in font units: 1500 at 2000 units per em gives 0.75. Without a usable 'H' the
  // result is 0.7.
  return isKnown ? extents.y_bearing / state_->unitsPerEm : 0.7;
}

std::vector<ShapedGlyph> Typeface::Shape(std::string_view text) const {
  const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(),
                                                                          hb_buffer_destroy);
  hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0, -1);
  // Set before the guess, which fills in only what is still unset, so every run is laid out from
  // left to right.
  hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer.get());
  // A caret must be able to stand between any two letters.
  const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                 HB_FEATURE_GLOBAL_END};
  hb_shape(state_->shaper.get(), buffer.get(), &noLigatures, 1);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), &count);
  // The shaper keeps its default scale of font units, so this turns its figures into shares of the
  // font size.
  const double scale = 1 / state_->unitsPerEm;
  std::vector<ShapedGlyph> glyphs;
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, codepoint holds a glyph id, and cluster is the byte offset in the text.
    glyphs.push_back({infos[i].codepoint, infos[i].cluster, static_cast<float>(places[i].x_advance * scale),
                      Vec2{places[i].x_offset, -places[i].y_offset} * scale});
  }
  return glyphs;
}

// The buffer belongs to the face's glyph slot, so loading another glyph, here or in Load,
// overwrites it.
GlyphPixels Typeface::Picture(uint32_t glyph) {
  if (FT_Load_Glyph(state_->face, glyph, FT_LOAD_COLOR) != 0) return {};
  const FT_Bitmap& bitmap = state_->face->glyph->bitmap;
  return bitmap.pixel_mode == FT_PIXEL_MODE_BGRA ? PixelsOf(bitmap, 0, 0) : GlyphPixels{};
}

GlyphPixels Typeface::Coverage(uint32_t glyph, double size, double growth, double fraction) {
  const double scale = size / OutlineSize;
  // In sixty-fourths of a pixel, rounded to quarters so that near sizes share an outline.
  FT_Glyph outline = state_->Grown(glyph, std::lround(growth / scale * 4) * 16);
  // The transform works in place, so it needs a copy; otherwise the cached outline would be scaled
  // again on every call.
  FT_Glyph copy = nullptr;
  if (!outline || FT_Glyph_Copy(outline, &copy) != 0) return {};

  // Sixteen bits of fraction: a scale of 0.25 becomes 16384.
  const FT_Fixed factor = std::lround(scale * 0x10000);
  const FT_Matrix matrix{factor, 0, 0, factor};
  const FT_Vector shift{std::lround(fraction * 64), 0};
  FT_Glyph_Transform(copy, &matrix, &shift);
  const bool isDrawn = FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
  // Takes ownership before the check, because after a failed rendering copy still holds the
  // outline and must be freed too.
  state_->drawn.reset(copy);
  if (!isDrawn) return {};
  const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(copy);
  return PixelsOf(drawn->bitmap, drawn->left, drawn->top);
}

}  // namespace platform
