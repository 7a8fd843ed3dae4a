#include "platform/draw/picture_file.h"

#include <SDL_image.h>
#include <png.h>

#include <cstring>
#include <span>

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

// Straight into the bitmap's memory, with no copy on the way: the start waits for the splash's pictures.
Bitmap DecodePng(std::string_view file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const std::unique_ptr<png_image, decltype(&png_image_free)> freed(&image, png_image_free);
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
    throw std::runtime_error(image.message);
  if (!Allowed(image.width, image.height)) throw std::runtime_error("it is too large");
  const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_BGRA;
  Bitmap bitmap(hasAlpha ? Bitmap::Format::Translucent : Bitmap::Format::Opaque,
                static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, bitmap.Row(0), bitmap.Stride(), nullptr))
    throw std::runtime_error(image.message);
  if (!hasAlpha) return bitmap;
  // Drawn as a plain copy, as one without alpha is.
  if (HasOpaqueColors(bitmap)) {
    Bitmap opaque(Bitmap::Format::Opaque, bitmap.Width(), bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) std::memcpy(opaque.Row(y), bitmap.Row(y), bitmap.Width() * 4);
    return opaque;
  }
  Premultiply(bitmap);
  return bitmap;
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
