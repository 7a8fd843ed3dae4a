#include "platform/draw/picture_file.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>

#include "platform/assets/asset_data.h"
#include "platform/assets/assets.h"

namespace platform {
namespace {

constexpr uint64_t LongestSide = 8192;
constexpr uint64_t MostPixels = uint64_t{4096} * 4096;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool IsPng(std::string_view file) { return file.starts_with("\x89PNG\r\n\x1A\n"); }

// Bytes beyond the end are left out.
uint64_t BigEndian(std::string_view file, size_t offset, size_t length) {
  uint64_t value = 0;
  for (const char byte : file.substr(std::min(offset, file.size()), length))
    value = value << 8 | (byte & 0xFF);
  return value;
}

std::optional<Vec2> Allowed(uint64_t width, uint64_t height) {
  if (width > LongestSide || height > LongestSide || width * height == 0 || width * height > MostPixels)
    return {};
  return Vec2{width, height};
}

std::optional<Vec2> PngSize(std::string_view file) {
  if (file.find("IHDR") != 12 || file.rfind("IEND") == std::string_view::npos) return {};
  return Allowed(BigEndian(file, 16, 4), BigEndian(file, 20, 4));
}

// Only segments with a length are followed, so a decoder cannot come upon another frame header first.
std::optional<Vec2> JpegSize(std::string_view file) {
  if (!file.starts_with("\xFF\xD8") || file.rfind("\xFF\xD9") == std::string_view::npos) return {};
  for (size_t at = 2; at + 9 < file.size(); at += 2 + BigEndian(file, at + 2, 2)) {
    const uint64_t marker = BigEndian(file, at, 2);
    if (marker >= 0xFFC0 && marker <= 0xFFC2)
      return Allowed(BigEndian(file, at + 7, 2), BigEndian(file, at + 5, 2));
    const bool isTable = marker == 0xFFC4 || marker == 0xFFDB || marker == 0xFFDD;
    if (!isTable && (marker < 0xFFE0 || marker == 0xFFFF)) break;
  }
  return {};
}

void Premultiply(Bitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (uint32_t& pixel : std::span(bitmap.Colors(y), bitmap.Width())) {
      if (pixel < 0xFF000000) pixel = Thinned(pixel | 0xFF000000, pixel >> 24);
    }
  }
}

Surface SurfaceOver(const Bitmap& bitmap, uint32_t format) {
  return {SDL_CreateRGBSurfaceWithFormatFrom(bitmap.Row(0), bitmap.Width(), bitmap.Height(), 32,
                                             bitmap.Stride(), format),
          SDL_FreeSurface};
}

bool HasOpaqueColors(const Bitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    if (!std::ranges::all_of(std::span(bitmap.Colors(y), bitmap.Width()),
                             [](uint32_t pixel) { return pixel >= 0xFF000000; }))
      return false;
  }
  return true;
}

struct PngReader {
  std::string_view file;
  size_t offset = 0;
};

void ReadPngBytes(png_structp png, png_bytep bytes, size_t count) {
  auto& reader = *static_cast<PngReader*>(png_get_io_ptr(png));
  if (count > reader.file.size() - reader.offset) png_error(png, "it is cut short");
  std::memcpy(bytes, reader.file.data() + reader.offset, count);
  reader.offset += count;
}

void IgnoreWarning(png_structp, png_const_charp) {}

// libpng leaves by longjmp, so nothing here has a destructor. False when the file cannot be used.
bool ReadPng(png_structp png, png_infop info, PngReader* reader, Bitmap* (*make)(bool, int, int, void*),
             void* made) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, reader, ReadPngBytes);
  // The chunks' own checksums already guard the pixels.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!Allowed(width, height)) return false;
  const bool hasAlpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                        png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  Bitmap* bitmap = make(hasAlpha, static_cast<int>(width), static_cast<int>(height), made);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < bitmap->Height(); ++y) png_read_row(png, bitmap->Row(y), nullptr);
  }
  png_read_end(png, nullptr);
  return true;
}

// Straight into the bitmap's memory, with no copy on the way: the start waits for the splash's pictures.
Bitmap DecodePng(std::string_view file) {
  PngReader reader{file};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::optional<Bitmap> bitmap;
  const auto make = [](bool hasAlpha, int width, int height, void* made) {
    auto& bitmap = *static_cast<std::optional<Bitmap>*>(made);
    return &bitmap.emplace(hasAlpha ? Bitmap::Format::Translucent : Bitmap::Format::Opaque, width, height);
  };
  const bool isRead = info && ReadPng(png, info, &reader, make, &bitmap);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!isRead || !bitmap) throw std::runtime_error("it is damaged or too large");
  if (bitmap->GetFormat() == Bitmap::Format::Opaque) return std::move(*bitmap);
  // Drawn as a plain copy, as one without alpha is.
  if (HasOpaqueColors(*bitmap)) {
    Bitmap opaque(Bitmap::Format::Opaque, bitmap->Width(), bitmap->Height());
    for (int y = 0; y < bitmap->Height(); ++y)
      std::memcpy(opaque.Row(y), bitmap->Row(y), static_cast<size_t>(bitmap->Width()) * 4);
    return opaque;
  }
  Premultiply(*bitmap);
  return std::move(*bitmap);
}

Bitmap DecodeJpeg(std::string_view file) {
  const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> reader(
      SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_RWclose);
  const Surface loaded(IMG_LoadJPG_RW(reader.get()), SDL_FreeSurface);
  if (!loaded) throw std::runtime_error(IMG_GetError());
  Bitmap bitmap(Bitmap::Format::Opaque, loaded->w, loaded->h);
  SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(loaded.get(), nullptr, SurfaceOver(bitmap, SDL_PIXELFORMAT_ARGB8888).get(), nullptr);
  return bitmap;
}

}  // namespace

std::optional<Vec2> PictureSize(std::string_view file) {
  return IsPng(file) ? PngSize(file) : JpegSize(file);
}

Bitmap DecodePicture(std::string_view file) {
  if (!PictureSize(file)) throw std::runtime_error("it is damaged, too large, or neither PNG nor JPEG");
  return IsPng(file) ? DecodePng(file) : DecodeJpeg(file);
}

std::string EncodePng(const Bitmap& bitmap) {
  // More than even noise can take.
  std::string file(bitmap.Bytes() + bitmap.Bytes() / 8 + 4096, '\0');
  const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> writer(
      SDL_RWFromMem(file.data(), static_cast<int>(file.size())), SDL_RWclose);
  if (IMG_SavePNG_RW(SurfaceOver(bitmap, SDL_PIXELFORMAT_RGB888).get(), writer.get(), 0) != 0) {
    throw std::runtime_error(IMG_GetError());
  }
  file.resize(SDL_RWtell(writer.get()));
  return file;
}

Sprite Sprite::FromBytes(std::string bytes, std::string name) {
  const auto size = PictureSize(bytes);
  if (!size) return {};
  auto data = std::make_shared<detail::SpriteData>();
  data->name = std::move(name);
  data->size = *size;
  data->read = [bytes = std::move(bytes)] { return bytes; };
  return Sprite(std::move(data));
}

}  // namespace platform
