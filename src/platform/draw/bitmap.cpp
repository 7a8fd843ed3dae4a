#include "platform/draw/bitmap.h"

#include <pixman.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>

#include "platform/draw/warp.h"

namespace platform {
namespace {

// Pixels of this many bytes are mapped from the system.
constexpr size_t MappedBytes = 256 << 10;
// Pages of this many bytes are faulted in faster by several threads than by one: below it, the threads spend
// what they would save waiting for the lock of the table of pages that they share.
constexpr size_t FaultedInBandsBytes = 4 << 20;

// Whether other threads map memory beside the one that draws.
std::atomic<bool> isMapShared = false;

// Faults in a mapped block's pages one by one: each fault takes only the lock of its own part of the map.
void Touch(uint8_t* start, size_t bytes) {
  static const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  for (size_t at = 0; at < bytes; at += page) *static_cast<volatile uint8_t*>(start + at) = 0;
}

// Far beyond any screen, and safe to add and multiply.
int Whole(float coordinate) {
  return coordinate > -1e6f ? static_cast<int>(std::min(coordinate, 1e6f)) : -1000000;
}

pixman_format_code_t CodeOf(Bitmap::Format format) {
  if (format == Bitmap::Format::Coverage) return PIXMAN_a8;
  return format == Bitmap::Format::Opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
}

uint16_t Channel(double value) {
  return value > 0 ? static_cast<uint16_t>(std::min(value, 1.0) * 0xFFFF) : 0;
}

void Composite(pixman_op_t operation, pixman_image_t* source, pixman_image_t* mask, pixman_image_t* target,
               const PixelRect& area) {
  if (source)
    pixman_image_composite32(operation, source, mask, target, 0, 0, 0, 0, area.left, area.top, area.Width(),
                             area.Height());
}

void InBands(const RowBands& bands, int rows, int width, const std::function<void(const Rows&)>& work) {
  if (bands) {
    bands(rows, width, work);
  } else {
    work({0, rows});
  }
}

}  // namespace

PixelRect PixelRect::Nearest(const Rect& rect) {
  const auto nearest = [](float coordinate) { return Whole(std::floor(coordinate + 0.5f)); };
  return {nearest(rect.min.x), nearest(rect.min.y), nearest(rect.max.x), nearest(rect.max.y)};
}

PixelRect PixelRect::Around(const Rect& rect) {
  return {Whole(std::floor(rect.min.x)), Whole(std::floor(rect.min.y)), Whole(std::ceil(rect.max.x)),
          Whole(std::ceil(rect.max.y))};
}

PixelRect PixelRect::operator&(const PixelRect& other) const {
  return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
          std::min(bottom, other.bottom)};
}

PixelRect PixelRect::operator|(const PixelRect& other) const {
  if (IsEmpty() || other.IsEmpty()) return IsEmpty() ? other : *this;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

PixelMemory::PixelMemory(size_t bytes, Pages pages) : bytes_(bytes) {
  if (bytes_ >= MappedBytes) {
    const bool isPopulated = pages == Pages::AtOnce && !isMapShared;
    void* mapped = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | (isPopulated ? MAP_POPULATE : 0), -1, 0);
    data_ = mapped == MAP_FAILED ? nullptr : static_cast<uint8_t*>(mapped);
    if (data_ && pages == Pages::AtOnce && !isPopulated) Touch(data_, bytes_);
  } else {
    data_ = static_cast<uint8_t*>(std::calloc(std::max<size_t>(bytes_, 1), 1));
  }
  if (!data_) throw std::bad_alloc();
}

PixelMemory::~PixelMemory() {
  if (!data_) return;
  if (bytes_ >= MappedBytes) {
    // Its pages first, since unmapping holds the map of the process's memory until they are all given back,
    // and another thread that maps memory meanwhile would wait for them.
    madvise(data_, bytes_, MADV_DONTNEED);
    munmap(data_, bytes_);
  } else {
    std::free(data_);
  }
}

void PixelMemory::ShareMap() { isMapShared = true; }

// Asked of the system, which holds the map of the process's memory meanwhile: the painters that ask for their
// bands at once share it. Where the system cannot do so, the pages are faulted in as they are first painted.
void PixelMemory::Fault(uint8_t* start, size_t bytes) {
  static const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  uint8_t* const first = start - reinterpret_cast<uintptr_t>(start) % page;
  if (bytes > 0) madvise(first, static_cast<size_t>(start + bytes - first), MADV_POPULATE_WRITE);
}

Bitmap::Bitmap(Format format, int width, int height) : Bitmap(format, width, height, RowBands{}) {}

Bitmap::Bitmap(Format format, int width, int height, const RowBands& bands)
    : format_(format), width_(width), height_(height), image_(nullptr, pixman_image_unref) {
  const int stride = format == Format::Coverage ? (width + 3) / 4 * 4 : width * 4;
  const size_t bytes = static_cast<size_t>(std::max(stride, 0)) * std::max(height, 0);
  // Small ones in pixman's own memory, from malloc, which is quicker for them.
  if (bytes < MappedBytes) {
    image_.reset(pixman_image_create_bits(CodeOf(format), width, height, nullptr, 0));
    if (!image_) throw std::bad_alloc();
    NotePixels();
    return;
  }
  const bool isFaultedInBands = bands && bytes >= FaultedInBandsBytes && isMapShared;
  Adopt(PixelMemory(bytes, isFaultedInBands ? PixelMemory::Pages::Later : PixelMemory::Pages::AtOnce),
        stride);
  if (!isFaultedInBands) return;
  bands(height_, width_, [this](const Rows& rows) {
    PixelMemory::Fault(Row(rows.top), static_cast<size_t>(rows.bottom - rows.top) * stride_);
  });
}

Bitmap::Bitmap(Format format, int width, int height, void* pixels, int stride)
    : format_(format),
      width_(width),
      height_(height),
      image_(pixman_image_create_bits(CodeOf(format), width, height, static_cast<uint32_t*>(pixels), stride),
             pixman_image_unref) {
  if (!image_) throw std::bad_alloc();
  NotePixels();
}

Bitmap::Bitmap(Format format, int width, int height, PixelMemory pixels)
    : format_(format), width_(width), height_(height), image_(nullptr, pixman_image_unref) {
  Adopt(std::move(pixels), width * 4);
}

void Bitmap::Adopt(PixelMemory pixels, int stride) {
  image_.reset(pixman_image_create_bits(CodeOf(format_), width_, height_,
                                        reinterpret_cast<uint32_t*>(pixels.Data()), stride));
  if (!image_) throw std::bad_alloc();
  pixman_image_set_destroy_function(
      image_.get(), [](pixman_image_t*, void* pixels) { delete static_cast<PixelMemory*>(pixels); },
      new PixelMemory(std::move(pixels)));
  NotePixels();
}

void Bitmap::NotePixels() {
  pixels_ = reinterpret_cast<uint8_t*>(pixman_image_get_data(image_.get()));
  stride_ = pixman_image_get_stride(image_.get());
}

Bitmap Bitmap::Part(const PixelRect& part) const {
  return {format_, part.Width(), part.Height(), Colors(part.top) + part.left, Stride()};
}

Bitmap Bitmap::ForOneThread() const {
  Bitmap alias(format_, width_, height_, Row(0), Stride());
  alias.isForOneThread_ = true;
  return alias;
}

Bitmap::Image Bitmap::Plain(Color color) {
  const pixman_color_t premultiplied{Channel(color.r * color.a), Channel(color.g * color.a),
                                     Channel(color.b * color.a), Channel(color.a)};
  return {pixman_image_create_solid_fill(&premultiplied), pixman_image_unref};
}

// Its origin is the area's top left corner. Null when the placement is too extreme to show anything. The
// brush's bitmap may stand for the rows from `bandTop` on of the one that the placement is for.
Bitmap::Image Bitmap::ImageOf(const Brush& brush, const PixelRect& area, int bandTop) {
  if (!brush.bitmap) return Plain(brush.color);
  Image none(nullptr, pixman_image_unref);
  const auto inverse = brush.placement.Inverse();
  if (!inverse) return none;
  const Transform t = *inverse * Transform::Placing({area.left, area.top});
  const pixman_f_transform exact{
      {{t.xAxis.x, t.yAxis.x, t.origin.x}, {t.xAxis.y, t.yAxis.y, t.origin.y}, {0, 0, 1}}};
  pixman_transform fixed;
  if (!pixman_transform_from_pixman_f_transform(&fixed, &exact)) return none;
  // Exactly a whole number of rows, so that a band samples where the whole bitmap would.
  fixed.matrix[1][2] -= pixman_int_to_fixed(bandTop);

  const Bitmap& bitmap = *brush.bitmap;
  Image image = Bitmap(bitmap.format_, bitmap.width_, bitmap.height_, bitmap.Row(0), bitmap.Stride()).image_;
  pixman_image_set_transform(image.get(), &fixed);
  pixman_image_set_filter(image.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  return image;
}

void Bitmap::Fill(const PixelRect& area, Color color) {
  Composite(PIXMAN_OP_SRC, Plain(color).get(), nullptr, OwnImage().get(), area);
}

void Bitmap::Paint(const PixelRect& area, const Brush& brush, double opacity, const Brush& mask,
                   const Rows& rows) {
  const PixelRect part{area.left, std::max(area.top, rows.top), area.right,
                       std::min(area.bottom, rows.bottom)};
  if (part.IsEmpty()) return;
  const Vec2 origin = brush.placement.origin;
  const bool isPixelForPixel = brush.placement == Transform::Placing({Whole(origin.x), Whole(origin.y)});
  if (brush.bitmap && !isPixelForPixel && !mask.bitmap && PaintWarped(*this, part, brush, opacity)) return;

  // Transformed images are placed from the area's corner, so that the part takes its rows from the same
  // places as the whole area would.
  const int down = part.top - area.top;
  const Image target = OwnImage();
  Image coverage = opacity < 1 ? Plain(White.WithAlpha(opacity)) : Image(nullptr, pixman_image_unref);
  if (mask.bitmap) {
    Bitmap combined(Format::Coverage, part.Width(), part.Height());
    if (const Image shape = ImageOf(mask, area)) {
      pixman_image_composite32(PIXMAN_OP_SRC, shape.get(), coverage.get(), combined.image_.get(), 0, down, 0,
                               0, 0, 0, part.Width(), part.Height());
    }
    coverage = std::move(combined.image_);
  }

  if (brush.bitmap && isPixelForPixel) {
    pixman_image_composite32(PIXMAN_OP_OVER, brush.bitmap->OwnImage().get(), coverage.get(), target.get(),
                             part.left - Whole(origin.x), part.top - Whole(origin.y), 0, 0, part.left,
                             part.top, part.Width(), part.Height());
  } else if (const Image source = ImageOf(brush, area)) {
    pixman_image_composite32(PIXMAN_OP_OVER, source.get(), coverage.get(), target.get(), 0, down, 0, 0,
                             part.left, part.top, part.Width(), part.Height());
  }
}

Bitmap::Image Bitmap::OwnImage() const {
  if (isForOneThread_) return {pixman_image_ref(image_.get()), pixman_image_unref};
  Image image(pixman_image_create_bits(CodeOf(format_), width_, height_, reinterpret_cast<uint32_t*>(Row(0)),
                                       Stride()),
              pixman_image_unref);
  if (!image) throw std::bad_alloc();
  return image;
}

void Bitmap::StretchFrom(const Bitmap& source, const RowBands& bands) {
  // Blending neighbours skips no pixel down to half the size, so anything smaller is reached by halves.
  const auto next = [](int from, int to) { return std::max(to, (from + 1) / 2); };
  if (source.width_ > 2 * width_ || source.height_ > 2 * height_) {
    Bitmap half(source.format_, std::min(source.width_, next(source.width_, width_)),
                std::min(source.height_, next(source.height_, height_)), bands);
    half.StretchFrom(source, bands);
    return StretchFrom(half, bands);
  }
  // Placed as in a whole stretch, so that each band has its very pixels.
  InBands(bands, height_, width_, [&](const Rows& rows) {
    if (const Image image = StretchImageOf(source, source.height_, 0)) {
      pixman_image_composite32(PIXMAN_OP_SRC, image.get(), nullptr, OwnImage().get(), 0, rows.top, 0, 0, 0,
                               rows.top, width_, rows.bottom - rows.top);
    }
  });
}

void Bitmap::StretchRowsFrom(const Bitmap& band, int bandTop, int sourceHeight, int top, int bottom) {
  const Image image = StretchImageOf(band, sourceHeight, bandTop);
  // Placed as in a whole stretch, so that these are its very pixels.
  if (image && top < bottom)
    pixman_image_composite32(PIXMAN_OP_SRC, image.get(), nullptr, image_.get(), 0, top, 0, 0, 0, top, width_,
                             bottom - top);
}

// The source, or the band of its rows that starts at `top`, placed to be stretched over all of this.
Bitmap::Image Bitmap::StretchImageOf(const Bitmap& source, int sourceHeight, int top) const {
  const Vec2 scale{1.0 * width_ / source.width_, 1.0 * height_ / sourceHeight};
  Image image = ImageOf({&source, Transform::Placing({}, scale)}, Bounds(), top);
  if (image) pixman_image_set_repeat(image.get(), PIXMAN_REPEAT_PAD);
  return image;
}

Bitmap Bitmap::Tinted(Color tint, Format format, const RowBands& bands) const {
  Bitmap tinted(format, width_, height_, bands);
  tinted.corner = corner;
  InBands(bands, height_, width_, [&](const Rows& rows) {
    const Image factors = Plain(tint.WithAlpha(1));
    pixman_image_set_component_alpha(factors.get(), true);
    pixman_image_composite32(PIXMAN_OP_SRC, OwnImage().get(), factors.get(), tinted.OwnImage().get(), 0,
                             rows.top, 0, 0, 0, rows.top, width_, rows.bottom - rows.top);
  });
  return tinted;
}

Bitmap Bitmap::CutToInk() const {
  const bool isOpaque = format_ == Format::Opaque;
  PixelRect ink{width_, height_, 0, 0};
  for (int y = 0; y < height_ && !isOpaque; ++y) {
    const uint32_t* pixels = Colors(y);
    int left = 0;
    while (left < width_ && pixels[left] == 0) ++left;
    if (left == width_) continue;
    int right = width_;
    while (pixels[right - 1] == 0) --right;
    ink = {std::min(ink.left, left), std::min(ink.top, y), std::max(ink.right, right), y + 1};
  }
  if (isOpaque) ink = Bounds();
  if (ink.IsEmpty()) ink = {};

  Bitmap cut(Format::Translucent, ink.Width() + 2, ink.Height() + 2);
  cut.corner = {ink.left - 1, ink.top - 1};
  // An opaque bitmap leaves its first byte as it likes.
  const uint32_t alpha = isOpaque ? 0xFF000000 : 0;
  InkDiagonals diagonals{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
  for (int y = 1; y <= ink.Height(); ++y) {
    const uint32_t* from = Colors(y - 1 + ink.top) + ink.left;
    uint32_t* to = cut.Colors(y) + 1;
    for (int x = 1; x <= ink.Width(); ++x) {
      to[x - 1] = from[x - 1] | alpha;
      if (to[x - 1] == 0) continue;
      diagonals = {std::min(diagonals.leastSum, x + y), std::max(diagonals.greatestSum, x + y),
                   std::min(diagonals.leastDifference, x - y), std::max(diagonals.greatestDifference, x - y)};
    }
  }
  cut.FindClearRim();
  if (diagonals.leastSum <= diagonals.greatestSum) cut.inkDiagonals_ = diagonals;
  return cut;
}

void Bitmap::FindClearBlocks(const RowBands& bands) {
  if (format_ != Format::Translucent) return;
  constexpr int Block = 1 << ClearBlocks::Shift;
  ClearBlocks& blocks = clearBlocks_;
  blocks.columns = (width_ + Block - 1) / Block;
  blocks.rows = (height_ + Block - 1) / Block;
  blocks.isClear.assign(static_cast<size_t>(blocks.columns) * blocks.rows, 1);
  // By rows of blocks, each of which only one band marks.
  InBands(bands, static_cast<int>(blocks.rows), width_ * Block, [&](const Rows& blockRows) {
    for (int y = blockRows.top * Block; y < std::min(height_, blockRows.bottom * Block); ++y) {
      const uint32_t* pixels = Colors(y);
      uint8_t* row = &blocks.isClear[(y >> ClearBlocks::Shift) * blocks.columns];
      // Premultiplied, so that a clear pixel is all zero.
      for (int x = 0; x < width_; ++x) row[x >> ClearBlocks::Shift] &= pixels[x] == 0;
    }
  });
}

void Bitmap::FindClearRim() {
  hasClearRim_ = false;
  if (format_ != Format::Translucent || width_ < 2 || height_ < 2) return;
  const auto isClear = [](const uint32_t* pixels, int count, int step) {
    for (int i = 0; i < count; ++i, pixels += step) {
      if (*pixels != 0) return false;
    }
    return true;
  };
  const int pitch = Stride() / 4;
  hasClearRim_ = isClear(Colors(0), width_, 1) && isClear(Colors(height_ - 1), width_, 1) &&
                 isClear(Colors(0), height_, pitch) && isClear(Colors(0) + width_ - 1, height_, pitch);
}

}  // namespace platform
