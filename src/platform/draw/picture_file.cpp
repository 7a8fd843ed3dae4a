#include "platform/draw/picture_file.h"

#include <SDL_image.h>
#include <fmt/format.h>
#include <libdeflate.h>
#include <png.h>
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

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

// An opaque bitmap of the same pixels, for one whose alpha is full everywhere.
Bitmap OpaqueCopy(const Bitmap& bitmap) {
  Bitmap opaque(Bitmap::Format::Opaque, bitmap.Width(), bitmap.Height());
  for (int y = 0; y < bitmap.Height(); ++y)
    std::memcpy(opaque.Row(y), bitmap.Row(y), static_cast<size_t>(bitmap.Width()) * 4);
  return opaque;
}

// A row of straight RGB as opaque pixels of four bytes. They grow, so the last goes first, and the pixels may
// lie in the same memory from the row's start or after it.
void RgbRowToPixels(const uint8_t* row, uint8_t* pixels, int width) {
  for (size_t x = width; x-- > 0;) {
    const uint8_t* from = row + 3 * x;
    const uint32_t pixel = 0xFF000000 | uint32_t{from[0]} << 16 | uint32_t{from[1]} << 8 | from[2];
    std::memcpy(pixels + 4 * x, &pixel, 4);
  }
}

// The same for RGBA, premultiplied: they shrink, so the first goes first, and the pixels may lie in the same
// memory up to the row's start. Gives the alpha that all of them share.
uint32_t RgbaRowToPixels(const uint8_t* row, uint8_t* pixels, int width) {
  uint32_t allAlpha = 0xFF;
  for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
    const uint8_t* from = row + 4 * x;
    const uint32_t alpha = from[3];
    allAlpha &= alpha;
    const uint32_t opaque = 0xFF000000 | uint32_t{from[0]} << 16 | uint32_t{from[1]} << 8 | from[2];
    const uint32_t pixel = alpha == 0xFF ? opaque : Thinned(opaque, alpha);
    std::memcpy(pixels + 4 * x, &pixel, 4);
  }
  return allAlpha;
}

// Inflated rows, each a filter byte and then straight RGB, become opaque pixels of four bytes in the same
// memory, from its start, the last row first.
void SpreadRgb(uint8_t* memory, int width, int height) {
  const size_t rowBytes = 1 + size_t{3} * width;
  for (size_t y = height; y-- > 0;) RgbRowToPixels(memory + y * rowBytes + 1, memory + 4 * y * width, width);
}

// The same for RGBA, the first row first. False when some pixel is not opaque.
bool SpreadRgba(uint8_t* memory, int width, int height) {
  const size_t rowBytes = 1 + size_t{4} * width;
  uint32_t allAlpha = 0xFF;
  for (size_t y = 0; y < static_cast<size_t>(height); ++y)
    allAlpha &= RgbaRowToPixels(memory + y * rowBytes + 1, memory + 4 * y * width, width);
  return allAlpha == 0xFF;
}

uint8_t Paeth(int left, int above, int aboveLeft) {
  const int guess = left + above - aboveLeft;
  const int toLeft = std::abs(guess - left);
  const int toAbove = std::abs(guess - above);
  const int toAboveLeft = std::abs(guess - aboveLeft);
  if (toLeft <= toAbove && toLeft <= toAboveLeft) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

// Undoes a row's filter in place, given the row above it as it is undone. False for an unknown filter.
bool Unfilter(uint8_t filter, uint8_t* row, const uint8_t* above, size_t bytes, size_t pixelBytes) {
  switch (filter) {
    case 0:
      return true;
    case 1:
      for (size_t i = pixelBytes; i < bytes; ++i) row[i] += row[i - pixelBytes];
      return true;
    case 2:
      for (size_t i = 0; i < bytes; ++i) row[i] += above[i];
      return true;
    case 3:
      for (size_t i = 0; i < bytes; ++i)
        row[i] += static_cast<uint8_t>(((i < pixelBytes ? 0 : row[i - pixelBytes]) + above[i]) / 2);
      return true;
    case 4:
      for (size_t i = 0; i < bytes; ++i) {
        const bool isFirst = i < pixelBytes;
        row[i] += Paeth(isFirst ? 0 : row[i - pixelBytes], above[i], isFirst ? 0 : above[i - pixelBytes]);
      }
      return true;
    default:
      return false;
  }
}

// An 8-bit RGB or RGBA file without interlacing or a transparent colour, as the packer writes them all: its
// checked chunks of compressed pixels, in their order.
struct PlainPng {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<std::string_view> compressed;

  size_t PixelBytes() const { return hasAlpha ? 4 : 3; }
  size_t RowBytes() const { return 1 + static_cast<size_t>(width) * PixelBytes(); }
};

// Nothing for any other file, which libpng reads.
std::optional<PlainPng> ReadPlainPng(std::string_view file) {
  constexpr size_t HeaderBytes = 13;
  const std::string_view header = file.substr(std::min<size_t>(16, file.size()), HeaderBytes);
  const uint64_t colorType = BigEndian(header, 9, 1);
  if (header.size() != HeaderBytes || header.substr(8, 1) != "\x08" ||
      header.substr(10, 3) != std::string_view("\0\0\0", 3) ||
      (colorType != PNG_COLOR_TYPE_RGB && colorType != PNG_COLOR_TYPE_RGBA))
    return {};
  const auto size = Allowed(BigEndian(header, 0, 4), BigEndian(header, 4, 4));
  if (!size) throw std::runtime_error("it is too large");

  PlainPng png{static_cast<int>(size->x), static_cast<int>(size->y), colorType == PNG_COLOR_TYPE_RGBA, {}};
  for (size_t at = 8;;) {
    if (file.size() - at < 12) throw std::runtime_error("it is cut short");
    const uint64_t length = BigEndian(file, at, 4);
    if (length > file.size() - at - 12) throw std::runtime_error("it is cut short");
    const std::string_view chunk = file.substr(at + 4, length + 4);
    const std::string_view type = chunk.substr(0, 4);
    // Damage to a chunk that may be left out is forgiven, as libpng forgives it.
    const bool isCritical = (type[0] & 0x20) == 0;
    if (isCritical && libdeflate_crc32(0, chunk.data(), chunk.size()) != BigEndian(file, at + 8 + length, 4))
      throw std::runtime_error(fmt::format("its {} is damaged", type));
    if (type == "IDAT") {
      png.compressed.push_back(chunk.substr(4));
    } else if (type == "tRNS") {
      return {};
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  return png;
}

void UnfilterRow(const PlainPng& png, uint8_t* row, const uint8_t* above) {
  if (!Unfilter(row[0], row + 1, above + 1, png.RowBytes() - 1, png.PixelBytes()))
    throw std::runtime_error("a row has no known filter");
}

// Inflated in one go, several times faster than libpng does it row by row, into the bitmap's own memory.
Bitmap DecodePlainPng(const PlainPng& png) {
  const int width = png.width;
  const int height = png.height;
  const size_t rowBytes = png.RowBytes();
  const size_t inflatedBytes = rowBytes * height;
  std::string compressed;
  for (const std::string_view chunk : png.compressed) compressed += chunk;
  // The memory is a byte a row larger than the pixels for RGBA.
  PixelMemory memory(std::max(inflatedBytes, size_t{4} * width * height));
  const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  if (!inflater) throw std::bad_alloc();
  if (libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(), memory.Data(),
                                 inflatedBytes, nullptr) != LIBDEFLATE_SUCCESS)
    throw std::runtime_error("its pixels are damaged");

  const std::vector<uint8_t> noRow(rowBytes);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = memory.Data() + rowBytes * y;
    UnfilterRow(png, row, y == 0 ? noRow.data() : row - rowBytes);
  }
  // One whose alpha is full everywhere is drawn as a plain copy, as one without alpha is.
  bool isOpaque = true;
  if (png.hasAlpha) {
    isOpaque = SpreadRgba(memory.Data(), width, height);
  } else {
    SpreadRgb(memory.Data(), width, height);
  }
  return Bitmap(isOpaque ? Bitmap::Format::Opaque : Bitmap::Format::Translucent, width, height,
                std::move(memory));
}

// Gives the file's rows one after the other, inflated a little at a time, as pixels.
class PngRows {
 public:
  explicit PngRows(const PlainPng& png) : png_(png), row_(png.RowBytes()), above_(png.RowBytes()) {
    if (inflateInit(&stream_) != Z_OK) throw std::bad_alloc();
  }
  ~PngRows() { inflateEnd(&stream_); }
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  bool IsOpaque() const { return allAlpha_ == 0xFF; }

  void Next(uint8_t* pixels) {
    if (!Inflate(row_.data(), row_.size())) throw std::runtime_error("its pixels are damaged");
    UnfilterRow(png_, row_.data(), above_.data());
    if (png_.hasAlpha) {
      allAlpha_ &= RgbaRowToPixels(row_.data() + 1, pixels, png_.width);
    } else {
      RgbRowToPixels(row_.data() + 1, pixels, png_.width);
    }
    std::swap(row_, above_);
  }

  // Once every row is read: the stream must end there, with a checksum that fits.
  void End() {
    uint8_t beyond = 0;
    if (Inflate(&beyond, 1)) throw std::runtime_error("its pixels are damaged");
  }

 private:
  // Fills the bytes, or gives false when the stream ends first.
  bool Inflate(uint8_t* bytes, size_t count) {
    stream_.next_out = bytes;
    stream_.avail_out = static_cast<uInt>(count);
    while (stream_.avail_out > 0) {
      if (isEnded_) return false;
      if (stream_.avail_in == 0 && chunk_ < png_.compressed.size()) {
        const std::string_view chunk = png_.compressed[chunk_++];
        stream_.next_in = reinterpret_cast<const Bytef*>(chunk.data());
        stream_.avail_in = static_cast<uInt>(chunk.size());
        continue;
      }
      const int result = inflate(&stream_, Z_NO_FLUSH);
      if (result == Z_STREAM_END) {
        isEnded_ = true;
      } else if (result != Z_OK) {
        throw std::runtime_error("its pixels are damaged");
      }
    }
    return true;
  }

  const PlainPng& png_;
  z_stream stream_{};
  size_t chunk_ = 0;
  std::vector<uint8_t> row_;
  std::vector<uint8_t> above_;
  uint32_t allAlpha_ = 0xFF;
  bool isEnded_ = false;
};

// The first or only step of Bitmap::StretchFrom, taken as the rows are inflated: their band moves down the
// picture, and never holds more of it than a few dozen rows. The rest are taken from that step's bitmap.
Bitmap DecodePlainPngAt(const PlainPng& png, int width, int height) {
  const int sourceWidth = png.width;
  const int sourceHeight = png.height;
  const auto next = [](int from, int to) { return std::max(to, (from + 1) / 2); };
  const bool isHalved = sourceWidth > 2 * width || sourceHeight > 2 * height;
  const int stepWidth = isHalved ? std::min(sourceWidth, next(sourceWidth, width)) : width;
  const int stepHeight = isHalved ? std::min(sourceHeight, next(sourceHeight, height)) : height;

  const Bitmap::Format bandFormat = png.hasAlpha ? Bitmap::Format::Translucent : Bitmap::Format::Opaque;
  PixelMemory stepMemory(size_t{4} * stepWidth * stepHeight);
  Bitmap step(bandFormat, stepWidth, stepHeight, stepMemory.Data(), 4 * stepWidth);
  constexpr int BandRows = 32;
  Bitmap band(bandFormat, sourceWidth, BandRows);
  PngRows rows(png);
  // The source rows that a row of the step blends lie around this one; one more on each side is kept.
  const auto firstNeeded = [&](int row) {
    const double centre = (row + 0.5) * sourceHeight / stepHeight - 0.5;
    return std::clamp(static_cast<int>(std::floor(centre)) - 1, 0, sourceHeight - 1);
  };
  const auto lastNeeded = [&](int row) {
    const double centre = (row + 0.5) * sourceHeight / stepHeight - 0.5;
    return std::clamp(static_cast<int>(std::floor(centre)) + 2, 0, sourceHeight - 1);
  };
  int bandTop = 0;
  int held = 0;
  int read = 0;
  for (int done = 0; done < stepHeight;) {
    while (held < BandRows && read < sourceHeight) {
      rows.Next(band.Row(held++));
      ++read;
    }
    int ready = done;
    while (ready < stepHeight && lastNeeded(ready) < read) ++ready;
    if (ready == done && held == BandRows) throw std::logic_error("a band is too short for the stretch");
    step.StretchRowsFrom(band.Part({0, 0, sourceWidth, held}), bandTop, sourceHeight, done, ready);
    done = ready;
    if (done == stepHeight) break;
    const int dropped = firstNeeded(done) - bandTop;
    std::memmove(band.Row(0), band.Row(dropped), static_cast<size_t>(held - dropped) * band.Stride());
    bandTop += dropped;
    held -= dropped;
  }
  while (read++ < sourceHeight) rows.Next(band.Row(0));
  rows.End();

  // One whose alpha is full everywhere is drawn as a plain copy, as one without alpha is.
  const Bitmap::Format format = rows.IsOpaque() ? Bitmap::Format::Opaque : Bitmap::Format::Translucent;
  Bitmap made(format, stepWidth, stepHeight, std::move(stepMemory));
  if (!isHalved) return made;
  Bitmap sized(format, width, height);
  sized.StretchFrom(made);
  return sized;
}

// Straight into the bitmap's memory, with no copy on the way: the start waits for the splash's pictures.
Bitmap DecodePng(std::string_view file) {
  if (const std::optional<PlainPng> plain = ReadPlainPng(file)) return DecodePlainPng(*plain);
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
  if (HasOpaqueColors(*bitmap)) return OpaqueCopy(*bitmap);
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

// SDL_image starts its JPEG decoder on first use, which only one thread may do.
bool MayDecodeAside(std::string_view file) { return IsPng(file); }

Bitmap DecodePicture(std::string_view file) {
  if (!PictureSize(file)) throw std::runtime_error("it is damaged, too large, or neither PNG nor JPEG");
  return IsPng(file) ? DecodePng(file) : DecodeJpeg(file);
}

Bitmap DecodePicture(std::string_view file, int width, int height) {
  if (width <= 0 || height <= 0) throw std::runtime_error("it cannot be made that small");
  if (IsPng(file) && PictureSize(file)) {
    if (const std::optional<PlainPng> plain = ReadPlainPng(file))
      return DecodePlainPngAt(*plain, width, height);
  }
  const Bitmap decoded = DecodePicture(file);
  Bitmap sized(decoded.GetFormat(), width, height);
  sized.StretchFrom(decoded);
  return sized;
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
