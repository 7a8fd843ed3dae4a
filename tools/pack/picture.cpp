/*
 * Turns an SVG element tree into the bytes of a PNG file. RenderPicture works out the size in
 * pixels, has emoji pieces replaced by embedded images, and lets librsvg draw the text of the tree
 * on a cairo surface. EncodePng then converts the surface's pixels to the layout PNG wants and
 * passes them to libpng. Objects of the C libraries are held by Own, so that they are released
 * when something throws; libpng's two structures are instead destroyed by hand.
 */
#include "pack/picture.h"

#include <fmt/format.h>
#include <hb-ot.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "pack/expression.h"
#include "platform/assets/bundle_format.h"

namespace pack {
namespace {

constexpr double MaxSide = 4096;
// The emoji font's pictures are 136 x 128 pixels.
constexpr double EmojiAspect = 128.0 / 136;

// Ties a C object to the function that releases it. That function is not called for a null
// pointer, so a failed creation can be wrapped first and tested afterwards.
template <class T, class Free>
std::unique_ptr<T, Free> Own(T* object, Free free) {
  return {object, free};
}

// The font holds a PNG for each emoji; shaping finds the one glyph of a sequence, such as a flag.
std::string EmojiAddress(const std::string& emoji) {
  const std::string path =
      fmt::format("{}/truetype/noto/NotoColorEmoji.ttf", platform::bundle_format::FontFolder);
  const auto file = Own(hb_blob_create_from_file(path.c_str()), hb_blob_destroy);
  const auto face = Own(hb_face_create(file.get(), 0), hb_face_destroy);
  const auto font = Own(hb_font_create(face.get()), hb_font_destroy);
  const auto text = Own(hb_buffer_create(), hb_buffer_destroy);
  hb_buffer_add_utf8(text.get(), emoji.c_str(), -1, 0, -1);
  // Sets direction, script and language from the text itself; shaping needs them.
  hb_buffer_guess_segment_properties(text.get());
  hb_shape(font.get(), text.get(), nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(text.get(), &count);
  // After shaping, codepoint holds the glyph's index in the font and no longer a character. Only
  // the first glyph is looked at, and glyph 0 stands in when there is none. A glyph without a
  // picture yields an empty blob, which is caught below by its size.
  const auto png =
      Own(hb_ot_color_glyph_reference_png(font.get(), count ? glyphs->codepoint : 0), hb_blob_destroy);
  unsigned size = 0;
  const char* bytes = hb_blob_get_data(png.get(), &size);
  if (size == 0) throw std::runtime_error(fmt::format("the emoji font has no \"{}\"", emoji));
  const auto encoded = Own(g_base64_encode(reinterpret_cast<const guchar*>(bytes), size), g_free);
  // The picture travels inside the SVG, so the renderer has no other file to open.
  return std::string("data:image/png;base64,") + encoded.get();
}

// An emoji is placed by its centre, an image by its top left corner. With size 136 at 100, 100 the
// image is 136 by 128 and starts at 32, 36.
void TurnEmojiIntoImage(Element& element) {
  const double width = element.Number("size", 136);
  const double height = width * EmojiAspect;
  element.name = "image";
  element.Set("href", EmojiAddress(element.Take("char")));
  element.Set("x", NumberText(element.Number("x", 0) - width / 2));
  element.Set("y", NumberText(element.Number("y", 0) - height / 2));
  element.Set("width", NumberText(width));
  element.Set("height", NumberText(height));
}

// SVG's own elements start in lower case, and the renderer would pass over a misspelt piece in silence.
void MakePlain(Element& element) {
  // Has to come before the check on upper case, which would otherwise refuse Emoji as well.
  if (element.name == "Emoji") TurnEmojiIntoImage(element);
  if (std::isupper(static_cast<unsigned char>(element.name[0]))) {
    throw std::runtime_error(fmt::format("no piece {}", element.name));
  }
  for (Element& child : element.children) MakePlain(child);
}

// Takes over the error, which may be null. The exception copies the message before the error is
// freed.
[[noreturn]] void Fail(GError* error) {
  const auto owned = Own(error, g_error_free);
  throw std::runtime_error(owned ? owned->message : "cannot be drawn");
}

// Straight colours from premultiplied ones, rounded as cairo rounds them.
std::vector<png_byte> StraightRows(cairo_surface_t* surface, bool isOpaque) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<png_byte> rows;
  rows.reserve(static_cast<size_t>(width) * height * (isOpaque ? 3 : 4));
  for (int y = 0; y < height; ++y) {
    // Cairo keeps a pixel as one 32-bit number with alpha in its top byte, so reading whole
    // numbers makes the shifts independent of byte order. Rows are found by the stride, as it may
    // be longer than the pixels need.
    const auto* pixels = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = pixels[x];
      const uint32_t alpha = pixel >> 24;
      for (const int shift : {16, 8, 0}) {
        const uint32_t channel = pixel >> shift & 0xFF;
        // Adding half of alpha rounds to the nearest value: channel 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. Fully transparent pixels become black, which also avoids dividing by
        // zero.
        rows.push_back(alpha == 0 ? 0 : static_cast<png_byte>((channel * 255 + alpha / 2) / alpha));
      }
      if (!isOpaque) rows.push_back(static_cast<png_byte>(alpha));
    }
  }
  return rows;
}

// A picture without transparency is stored with three bytes a pixel instead of four.
bool IsOpaque(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      if (pixels[x] >> 24 != 0xFF) return false;
    }
  }
  return true;
}

// libpng hands over the file in portions; the pointer it carries is the string given to
// png_set_write_fn.
void AppendBytes(png_structp png, png_bytep bytes, size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes), size);
}

// libpng leaves by longjmp, so nothing here has a destructor. False when it failed.
bool WriteRows(png_structp png, png_infop info, std::string* file, int width, int height, bool isOpaque,
               png_bytep* rows) {
  // Returns zero when first called. An error in any libpng call below jumps back to this line with
  // another value, and the caller then cleans up.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, file, AppendBytes, nullptr);
  // The colour type must agree with the bytes per pixel that StraightRows produced.
  png_set_IHDR(png, info, width, height, 8, isOpaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

// Unfiltered rows take a third of the time to decode, and this art comes out smaller so than with filters.
std::string EncodePng(cairo_surface_t* surface) {
  // Finishes pending drawing, as the pixels are read directly from here on.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const bool isOpaque = IsOpaque(surface);
  std::vector<png_byte> pixels = StraightRows(surface, isOpaque);
  // These point into pixels, which must not change its size until the file is written.
  std::vector<png_bytep> rows;
  for (int y = 0; y < height; ++y)
    rows.push_back(&pixels[static_cast<size_t>(y) * width * (isOpaque ? 3 : 4)]);

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::string file;
  const bool isWritten = info && WriteRows(png, info, &file, width, height, isOpaque, rows.data());
  // Runs on success and failure alike, before the throw, and copes with structures that were never
  // created.
  png_destroy_write_struct(&png, &info);
  if (!isWritten) throw std::runtime_error("cannot be written as PNG");
  return file;
}

}  // namespace

// Takes a copy, since the tree is rewritten on the way.
std::string RenderPicture(Element svg) {
  const double density = svg.Number("density", 1);
  // Rounded to whole pixels and at least one: 33.3 at density 2 makes 67, and 0.3 at density 1
  // makes 1.
  const double width = std::max(1.0, std::round(svg.Number("width", 0) * density));
  const double height = std::max(1.0, std::round(svg.Number("height", 0) * density));
  if (std::max(width, height) > MaxSide) throw std::runtime_error("is larger than 4096 pixels");

  MakePlain(svg);
  svg.Set("xmlns", "http://www.w3.org/2000/svg");
  svg.Set("xmlns:xlink", "http://www.w3.org/1999/xlink");
  const std::string text = WriteXml(svg, Places::Omit);
  GError* error = nullptr;
  const auto drawing =
      Own(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error),
          g_object_unref);
  if (!drawing) Fail(error);

  const auto surface =
      Own(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height)),
          cairo_surface_destroy);
  const auto canvas = Own(cairo_create(surface.get()), cairo_destroy);
  const RsvgRectangle viewport{0, 0, svg.Number("width", 0), svg.Number("height", 0)};
  // The scale is taken from the rounded size and not from density, so that the drawing fills the
  // bitmap to its edge: 67 / 33.3 is about 2.012, not 2.
  cairo_scale(canvas.get(), width / viewport.width, height / viewport.height);
  if (!rsvg_handle_render_document(drawing.get(), canvas.get(), &viewport, &error)) Fail(error);

  return EncodePng(surface.get());
}

}  // namespace pack
