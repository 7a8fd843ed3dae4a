// Pixels in memory, and the few ways in which the renderer combines them.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/transform.h"

union pixman_image;

namespace platform {

// Whole pixels, with y down; `right` and `bottom` lie just outside.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static PixelRect Nearest(const Rect& rect);
  static PixelRect Around(const Rect& rect);

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  PixelRect operator&(const PixelRect& other) const;
  PixelRect operator|(const PixelRect& other) const;
  bool operator==(const PixelRect&) const = default;
};

// Rows of pixels, from `top` to just before `bottom`: all of them unless narrowed.
struct Rows {
  int top = INT_MIN;
  int bottom = INT_MAX;
};

// Calls `work` for bands of rows that together make up `rows` rows of `width` pixels, perhaps several of them
// at once on other threads. Without one, all the rows are one band.
using RowBands = std::function<void(int rows, int width, const std::function<void(const Rows&)>& work)>;

// A premultiplied pixel at a coverage from 0 to 255.
inline uint32_t Thinned(uint32_t pixel, uint32_t coverage) {
  const auto twoChannels = [coverage](uint32_t pair) {
    pair = (pair & 0xFF00FF) * coverage + 0x800080;
    return (pair + (pair >> 8 & 0xFF00FF)) >> 8 & 0xFF00FF;
  };
  return twoChannels(pixel) | twoChannels(pixel >> 8) << 8;
}

// Of a bitmap cut to its ink: the least and greatest sums and differences of the column and row of its
// pixels that are not clear, so that painting it turned or stretched can pass over its clear corners.
struct InkDiagonals {
  int leastSum = 0;
  int greatestSum = 0;
  int leastDifference = 0;
  int greatestDifference = 0;
};

class Bitmap;

// Zeroed memory for pixels. A large block is mapped from the system and given back as soon as it goes: malloc
// would keep it for later, and raise the size from which it maps blocks, so that the memory that scenes'
// pictures leave behind would never shrink. Its pages are all faulted in at once, which is quicker than one
// by one as they are first painted, unless it is to be `Faulted` later, by rows, on the threads that make it.
class PixelMemory {
 public:
  enum class Pages { AtOnce, Later };
  explicit PixelMemory(size_t bytes, Pages pages = Pages::AtOnce);
  // From now on other threads map memory too, beside the one that draws. Then a block's pages are faulted in
  // one by one, since asking the system for all of them holds the map of the process's memory until they
  // are in, and a thread that maps memory meanwhile, such as the one that draws, would wait for them.
  static void ShareMap();
  // Faults in the pages of these bytes of a large block, if they are not yet. Safe on several threads at
  // once, and for bytes that another's share pages with.
  static void Fault(uint8_t* start, size_t bytes);
  PixelMemory(PixelMemory&& other) noexcept
      : bytes_(std::exchange(other.bytes_, 0)), data_(std::exchange(other.data_, nullptr)) {}
  PixelMemory& operator=(PixelMemory&&) = delete;
  ~PixelMemory();

  uint8_t* Data() const { return data_; }

 private:
  size_t bytes_;
  uint8_t* data_;
};

// Which blocks of a translucent bitmap are wholly clear, so that painting it turned or stretched can pass
// over them. Outside the bitmap counts as clear.
struct ClearBlocks {
  static constexpr int Shift = 4;
  std::vector<uint8_t> isClear;
  unsigned columns = 0;
  unsigned rows = 0;

  bool IsClear(int column, int row) const {
    if (static_cast<unsigned>(column) >= columns || static_cast<unsigned>(row) >= rows) return true;
    return isClear[row * columns + column] != 0;
  }
};

// What pixels are taken from: a placed bitmap, or without one a plain colour.
struct Brush {
  const Bitmap* bitmap = nullptr;
  // From the bitmap's pixels to the target's.
  Transform placement;
  Color color = White;
};

class Bitmap {
 public:
  // Colours are 0xAARRGGBB and premultiplied; Opaque ignores the first byte; Coverage is one byte a pixel.
  enum class Format { Translucent, Opaque, Coverage };

  // Transparent, or black.
  Bitmap(Format format, int width, int height);
  // So too, for a bitmap that is to be made in these bands: a very large one's pages are faulted in by the
  // threads of the bands side by side, since on one thread that takes longer than making its pixels.
  Bitmap(Format format, int width, int height, const RowBands& bands);
  // Onto memory that stays someone else's. The stride is in bytes, and a multiple of four.
  Bitmap(Format format, int width, int height, void* pixels, int stride);
  // Onto memory that it takes over: rows of four bytes a pixel, one after the other, and at least `height`
  // of them.
  Bitmap(Format format, int width, int height, PixelMemory pixels);

  Format GetFormat() const { return format_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelRect Bounds() const { return {0, 0, width_, height_}; }
  int Stride() const { return stride_; }
  size_t Bytes() const { return static_cast<size_t>(stride_) * height_; }
  uint8_t* Row(int y) const { return pixels_ + ptrdiff_t{y} * stride_; }
  uint32_t* Colors(int y) const { return reinterpret_cast<uint32_t*>(Row(y)); }
  // Shares this bitmap's memory.
  Bitmap Part(const PixelRect& part) const;
  // Shares this bitmap's memory, for painting on one thread alone: its painting needs no image of pixman's
  // for each call, as painting a bitmap that threads share does.
  Bitmap ForOneThread() const;

  // Safe on several threads at once, as Paint is.
  void Fill(const PixelRect& area, Color color);
  // Lays the brush over the area, thinned by `opacity` and by the coverage of `mask`: only over the area's
  // `rows`, when they are narrowed, and exactly as painting all of it paints them. Painting on several
  // threads at once is safe, as long as each keeps to its own pixels.
  void Paint(const PixelRect& area, const Brush& brush, double opacity = 1, const Brush& mask = {},
             const Rows& rows = {});
  // Replaces all of it with a smoothly resized copy. In bands, each band's rows are those of the whole.
  void StretchFrom(const Bitmap& source, const RowBands& bands = {});
  // Rows `top` to `bottom` of what StretchFrom makes of a source `sourceHeight` high, at most twice as large
  // as this, of which `band` holds the rows from `bandTop` on. The band reaches a row beyond those that each
  // of these rows blends, or the source's edge.
  void StretchRowsFrom(const Bitmap& band, int bandTop, int sourceHeight, int top, int bottom);
  Bitmap Tinted(Color tint, Format format, const RowBands& bands = {}) const;
  // A translucent copy of the part that is not clear, inside a clear rim of one pixel, with `corner` at the
  // place of its top left pixel in this bitmap. It knows its rim and its ink's diagonals.
  Bitmap CutToInk() const;
  const std::optional<InkDiagonals>& GetInkDiagonals() const { return inkDiagonals_; }

  // Looks for them once the pixels are final: a later change is not seen. Without it, no block is clear.
  void FindClearBlocks(const RowBands& bands = {});
  const ClearBlocks* GetClearBlocks() const { return clearBlocks_.isClear.empty() ? nullptr : &clearBlocks_; }
  // The same for its outermost rows and columns: painting it turned or stretched then needs no care at its
  // edges. Without it, they are not clear.
  void FindClearRim();
  bool HasClearRim() const { return hasClearRim_; }

  // Where its top left pixel belongs, for a bitmap that is cut to its ink.
  Vec2 corner;

 private:
  using Image = std::unique_ptr<pixman_image, int (*)(pixman_image*)>;
  static Image Plain(Color color);
  void Adopt(PixelMemory pixels, int stride);
  static Image ImageOf(const Brush& brush, const PixelRect& area, int bandTop = 0);
  // Another image of the same pixels, for one painting: pixman's images note what they learn of themselves
  // when first used, so that threads must not share them.
  Image OwnImage() const;
  Image StretchImageOf(const Bitmap& source, int sourceHeight, int top) const;
  // Once `image_` is set.
  void NotePixels();

  Format format_;
  int width_;
  int height_;
  Image image_;
  uint8_t* pixels_ = nullptr;
  int stride_ = 0;
  // Painted on one thread only, which may use `image_` itself.
  bool isForOneThread_ = false;
  ClearBlocks clearBlocks_;
  bool hasClearRim_ = false;
  std::optional<InkDiagonals> inkDiagonals_;
};

}  // namespace platform
