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

int Fixed(double pixels) { return static_cast<int>(std::lround(pixels * One)); }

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

[[gnu::target("avx2")]] void PaintRun(int* target, int count, const Source source, const ClearBlocks* clear,
                                      Vec2 start, Vec2 step, int opacity) {
  const Lanes lane{0, 1, 2, 3, 4, 5, 6, 7};
  const int stepX = Fixed(step.x);
  const int stepY = Fixed(step.y);
  int firstX = Fixed(start.x);
  int firstY = Fixed(start.y);
  Lanes x = firstX + lane * stepX;
  Lanes y = firstY + lane * stepY;
  for (int done = 0; done < count;
       done += 8, x += 8 * stepX, y += 8 * stepY, firstX += 8 * stepX, firstY += 8 * stepY) {
    // Clear pixels leave the target as it is.
    if (clear && IsClearStretch(*clear, firstX, firstY, stepX, stepY, std::min(7, count - done - 1)))
      continue;
    const Lanes color = Joined(Sample(source, x, y), ForBothChannels(Lanes{} + opacity));
    if (count - done >= 8) {
      auto* eight = reinterpret_cast<__m256i*>(target + done);
      _mm256_storeu_si256(eight, Over(color, _mm256_loadu_si256(eight)));
    } else {
      const auto isWanted = __m256i(lane < count - done);
      _mm256_maskstore_epi32(target + done, isWanted,
                             Over(color, _mm256_maskload_epi32(target + done, isWanted)));
    }
  }
}

// Narrows the steps from `first` to `last` to those at which `start + n * step` is within a pixel of the
// source.
void KeepInside(double start, double step, int length, double& first, double& last) {
  if (std::abs(step) < 1e-9) {
    if (start <= -1 || start >= length) last = first;
    return;
  }
  const double enters = (-1 - start) / step;
  const double leaves = (length - start) / step;
  first = std::max(first, std::floor(std::min(enters, leaves)));
  last = std::min(last, std::ceil(std::max(enters, leaves)));
}

}  // namespace

bool PaintWarped(Bitmap& target, const PixelRect& area, const Brush& brush, double opacity) {
  if (!__builtin_cpu_supports("avx2")) return false;
  const auto toSource = brush.placement.Inverse();
  if (!toSource || toSource->xAxis.Length() > LongestStep) return true;

  const Bitmap& bitmap = *brush.bitmap;
  const Source source{reinterpret_cast<const int*>(bitmap.Row(0)), bitmap.Stride() / 4, bitmap.Width(),
                      bitmap.Height(), bitmap.GetFormat() == Bitmap::Format::Opaque ? ~0xFFFFFF : 0};
  const Vec2 step = toSource->xAxis;
  const PixelRect inside = area & target.Bounds();
  for (int row = inside.top; row < inside.bottom; ++row) {
    // Pixels have their centres at halves.
    const Vec2 start = (*toSource)({inside.left + 0.5, row + 0.5}) - Vec2{0.5, 0.5};
    double first = 0;
    double last = inside.Width();
    KeepInside(start.x, step.x, bitmap.Width(), first, last);
    KeepInside(start.y, step.y, bitmap.Height(), first, last);
    if (!(first < last)) continue;
    PaintRun(reinterpret_cast<int*>(target.Row(row)) + inside.left + static_cast<int>(first),
             static_cast<int>(last - first), source, bitmap.GetClearBlocks(), start + step * first, step,
             static_cast<int>(std::clamp(opacity, 0.0, 1.0) * 255));
  }
  return true;
}
#else
bool PaintWarped(Bitmap&, const PixelRect&, const Brush&, double) { return false; }
#endif

}  // namespace platform
