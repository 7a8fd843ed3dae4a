#include "platform/draw/warp.h"

#include "platform/draw/lanes.h"

namespace platform {

#ifdef __x86_64__
namespace {

using namespace lanes;

// Places in the source are fixed-point numbers of pixels.
constexpr int FractionBits = 16;
constexpr double One = 1 << FractionBits;
// With more source pixels than this in one step, a bitmap is too thin to be seen.
constexpr double LongestStep = 512;

struct Source {
  const int* pixels;
  int pitch;
  int width;
  int height;
  // Set in every pixel of an opaque bitmap.
  int alpha;
  // Of a bitmap with a clear rim: the last fixed-point places whose neighbours to the right and below lie in
  // it.
  int lastX;
  int lastY;
};

// Transparent where `isInside` is 0, and memory is not touched there.
LANE_FUNCTION Pixels Fetch(const Source& source, Lanes index, Lanes isInside) {
  const auto pixels =
      Lanes(_mm256_mask_i32gather_epi32(__m256i{}, source.pixels, __m256i(index), __m256i(isInside), 4));
  return Split(pixels | (isInside & source.alpha));
}

// By the fraction of a fixed-point place.
LANE_FUNCTION Pixels Mix(const Pixels& from, const Pixels& to, Lanes place) {
  const Channels share = ForBothChannels(place >> 8 & 0xFF);
  return {((from.blueAndRed << 8) + (to.blueAndRed - from.blueAndRed) * share) >> 8,
          ((from.greenAndAlpha << 8) + (to.greenAndAlpha - from.greenAndAlpha) * share) >> 8};
}

// The pixels at eight indices, each mixed with its right neighbour. Loading pairs beats gathering by far.
LANE_FUNCTION Pixels MixPairs(const int* pixels, int alpha, const int* index, Lanes x) {
  const auto two = [=](int first) __attribute__((always_inline)) {
    return _mm_unpacklo_epi64(_mm_loadu_si64(pixels + index[first]),
                              _mm_loadu_si64(pixels + index[first + 1]));
  };
  const auto low = __m256(_mm256_setr_m128i(two(0), two(4)));
  const auto high = __m256(_mm256_setr_m128i(two(2), two(6)));
  return Mix(Split(Lanes(_mm256_shuffle_ps(low, high, 0x88)) | alpha),
             Split(Lanes(_mm256_shuffle_ps(low, high, 0xDD)) | alpha), x);
}

LANE_FUNCTION Pixels Sample(const Source& source, Lanes x, Lanes y) {
  const Lanes column = x >> FractionBits;
  const Lanes row = y >> FractionBits;
  const Lanes hasLeft = (column >= 0) & (column < source.width);
  const Lanes hasRight = (column >= -1) & (column < source.width - 1);
  const Lanes hasUpper = (row >= 0) & (row < source.height);
  const Lanes hasLower = (row >= -1) & (row < source.height - 1);
  const Lanes upper = row * source.pitch + column;
  if (_mm256_movemask_epi8(__m256i(hasLeft & hasRight & hasUpper & hasLower)) == -1) {
    alignas(Lanes) int index[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(index), __m256i(upper));
    return Mix(MixPairs(source.pixels, source.alpha, index, x),
               MixPairs(source.pixels + source.pitch, source.alpha, index, x), y);
  }
  const Lanes lower = upper + source.pitch;
  return Mix(Mix(Fetch(source, upper, hasUpper & hasLeft), Fetch(source, upper + 1, hasUpper & hasRight), x),
             Mix(Fetch(source, lower, hasLower & hasLeft), Fetch(source, lower + 1, hasLower & hasRight), x),
             y);
}

LANE_FUNCTION Lanes Held(Lanes place, int last) {
  return Lanes(_mm256_min_epi32(_mm256_max_epi32(__m256i(place), __m256i{}), __m256i(Lanes{} + last)));
}

// For a bitmap with a clear rim. A place beyond its outermost pixels mixes only clear ones, as it does when
// it is held at the nearest of them, so every place can be read in pairs.
LANE_FUNCTION Pixels SampleHeld(const Source& source, Lanes x, Lanes y) {
  x = Held(x, source.lastX);
  y = Held(y, source.lastY);
  alignas(Lanes) int index[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(index),
                     __m256i((y >> FractionBits) * source.pitch + (x >> FractionBits)));
  return Mix(MixPairs(source.pixels, source.alpha, index, x),
             MixPairs(source.pixels + source.pitch, source.alpha, index, x), y);
}

LANE_FUNCTION int Fixed(double pixels) { return static_cast<int>(std::floor(pixels * One + 0.5)); }

// Whether all that is mixed from `steps` steps on from the fixed-point place (x, y) lies in clear blocks.
// Only a footprint of up to two blocks a side is looked at.
inline bool IsClearStretch(const ClearBlocks& blocks, int x, int y, int stepX, int stepY, int steps) {
  constexpr int Shift = FractionBits + ClearBlocks::Shift;
  const int endX = x + steps * stepX;
  const int endY = y + steps * stepY;
  // The neighbour to the right and below is mixed in too.
  const int left = std::min(x, endX) >> Shift;
  const int right = (std::max(x, endX) + (1 << FractionBits)) >> Shift;
  const int top = std::min(y, endY) >> Shift;
  const int bottom = (std::max(y, endY) + (1 << FractionBits)) >> Shift;
  if (right - left > 1 || bottom - top > 1) return false;
  return blocks.IsClear(left, top) && blocks.IsClear(right, top) && blocks.IsClear(left, bottom) &&
         blocks.IsClear(right, bottom);
}

// A step from one pixel of a run to the next, in fixed-point places of the source.
struct Step {
  int x;
  int y;
};

// From the fixed-point place (firstX, firstY). `room` pixels from the target on belong to its row, at least
// `count`.
template <bool HasClearRim>
LANE_FUNCTION void PaintRun(int* target, int count, int room, const Source& source, const ClearBlocks* clear,
                            int firstX, int firstY, Step step, int opacity) {
  const Lanes lane{0, 1, 2, 3, 4, 5, 6, 7};
  const int stepX = step.x;
  const int stepY = step.y;
  Lanes x = firstX + lane * stepX;
  Lanes y = firstY + lane * stepY;
  for (int done = 0; done < count;
       done += 8, x += 8 * stepX, y += 8 * stepY, firstX += 8 * stepX, firstY += 8 * stepY) {
    // Clear pixels leave the target as it is.
    if (clear && IsClearStretch(*clear, firstX, firstY, stepX, stepY, std::min(7, count - done - 1)))
      continue;
    const Pixels sample = HasClearRim ? SampleHeld(source, x, y) : Sample(source, x, y);
    // Thinning by 255 changes nothing.
    const Lanes color = opacity == 255 ? Lanes(sample.blueAndRed | sample.greenAndAlpha << 8)
                                       : Joined(sample, ForBothChannels(Lanes{} + opacity));
    auto* eight = reinterpret_cast<__m256i*>(target + done);
    if (count - done >= 8) {
      _mm256_storeu_si256(eight, Over(color, _mm256_loadu_si256(eight)));
    } else if (room - done >= 8) {
      // Quicker than a masked store: the pixels beyond the run are written back as they were.
      const __m256i below = _mm256_loadu_si256(eight);
      _mm256_storeu_si256(eight, _mm256_blendv_epi8(below, Over(color, below), __m256i(lane < count - done)));
    } else {
      const auto isWanted = __m256i(lane < count - done);
      _mm256_maskstore_epi32(target + done, isWanted,
                             Over(color, _mm256_maskload_epi32(target + done, isWanted)));
    }
  }
}

// A line across the source, along which the places of a run go from `low` to `high`: beyond them, only
// clear pixels are mixed.
struct Limit {
  Limit() = default;
  Limit(double step, double low, double high)
      : low(low), high(high), reciprocal(std::abs(step) < 1e-9 ? 0 : 1 / step) {}

  double low = 0;
  double high = 0;
  // Of the step, or 0 for none.
  double reciprocal = 0;

  // Narrows the steps from `first` to `last` to those at which `start + n * step` lies between the two.
  [[gnu::target("avx2")]] void Narrow(double start, double& first, double& last) const {
    if (reciprocal == 0) {
      if (start <= low || start >= high) last = first;
      return;
    }
    const double enters = (low - start) * reciprocal;
    const double leaves = (high - start) * reciprocal;
    first = std::max(first, std::floor(std::min(enters, leaves)));
    last = std::min(last, std::ceil(std::max(enters, leaves)));
  }
};

// For the wide instructions, with which rounding needs no call.
template <bool HasClearRim>
[[gnu::target("avx2")]] void PaintRows(Bitmap& target, const PixelRect& inside, const Bitmap& bitmap,
                                       const Transform& toSource, int opacity) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const Source source{reinterpret_cast<const int*>(bitmap.Row(0)),
                      bitmap.Stride() / 4,
                      width,
                      height,
                      bitmap.GetFormat() == Bitmap::Format::Opaque ? ~0xFFFFFF : 0,
                      (width - 1) * static_cast<int>(One) - 1,
                      (height - 1) * static_cast<int>(One) - 1};
  const ClearBlocks* clear = bitmap.GetClearBlocks();
  const Vec2 step = toSource.xAxis;
  const Step fixedStep{Fixed(step.x), Fixed(step.y)};
  int* const pixels = reinterpret_cast<int*>(target.Row(0));
  const int pitch = target.Stride() / 4;
  // Only a place within a pixel of the bitmap mixes any of it; of a piece cut to its ink, only one whose sum
  // and difference of x and y come within two of its ink's.
  Limit limits[4] = {{step.x, -1.0, width * 1.0}, {step.y, -1.0, height * 1.0}};
  int count = 2;
  if (const auto& ink = bitmap.GetInkDiagonals()) {
    limits[count++] = {step.x + step.y, ink->leastSum - 2.0, ink->greatestSum + 2.0};
    limits[count++] = {step.x - step.y, ink->leastDifference - 2.0, ink->greatestDifference + 2.0};
  }
  for (int row = inside.top; row < inside.bottom; ++row) {
    // Pixels have their centres at halves.
    const Vec2 start = toSource({inside.left + 0.5, row + 0.5}) - Vec2{0.5, 0.5};
    const double along[4] = {start.x, start.y, start.x + start.y, start.x - start.y};
    double first = 0;
    double last = inside.Width();
    for (int i = 0; i < count; ++i) limits[i].Narrow(along[i], first, last);
    if (!(first < last)) continue;
    const int from = inside.left + static_cast<int>(first);
    const Vec2 place = start + step * first;
    PaintRun<HasClearRim>(pixels + ptrdiff_t{row} * pitch + from, static_cast<int>(last - first),
                          target.Width() - from, source, clear, Fixed(place.x), Fixed(place.y), fixedStep,
                          opacity);
  }
}

}  // namespace

bool PaintWarped(Bitmap& target, const PixelRect& area, const Brush& brush, double opacity) {
  if (!__builtin_cpu_supports("avx2")) return false;
  const auto toSource = brush.placement.Inverse();
  if (!toSource || toSource->xAxis.Length() > LongestStep) return true;
  const auto paintRows = brush.bitmap->HasClearRim() ? PaintRows<true> : PaintRows<false>;
  paintRows(target, area & target.Bounds(), *brush.bitmap, *toSource,
            static_cast<int>(std::clamp(opacity, 0.0, 1.0) * 255));
  return true;
}
#else
bool PaintWarped(Bitmap&, const PixelRect&, const Brush&, double) { return false; }
#endif

}  // namespace platform
