#include "platform/draw/ray_fan.h"

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>

#include "platform/draw/lanes.h"

namespace platform {
namespace {

using namespace ray_fan;

// The fan repeats every eighth of a turn and is mirrored within it, so each point is folded into the first
// sixteenth: between a wide ray along x and a narrow one at half that angle, with the next wide one beyond.
struct Shape {
  double wideSine = std::sin(std::atan(WideHalfWidth));
  double wideCosine = std::cos(std::atan(WideHalfWidth));
  double narrowSine = std::sin(std::atan(NarrowHalfWidth));
  double narrowCosine = std::cos(std::atan(NarrowHalfWidth));
  double narrowAxisCosine = std::cos(std::numbers::pi / 8);
  double narrowAxisSine = std::sin(std::numbers::pi / 8);
};

const Shape& TheShape() {
  static const Shape shape;
  return shape;
}

double FadeAt(double radius) {
  const double fade =
      radius < 0.5 ? 1 - (1 - HalfwayStrength) * 2 * radius : HalfwayStrength * 2 * (1 - radius);
  return std::max(fade, 0.0);
}

// Straight from stop to stop: 1 at the centre, then the halo's stops, then 0 at its edge.
double HaloAt(double radius) {
  const double place = radius / HaloRadius;
  const auto [near, far] = HaloPlaces;
  const auto [nearStop, farStop] = HaloStops;
  double strength = farStop * (1 - place) / (1 - far);
  if (place < near) {
    strength = 1 + (nearStop - 1) * place / near;
  } else if (place < far) {
    strength = nearStop + (farStop - nearStop) * (place - near) / (far - near);
  }
  return std::max(strength, 0.0) * HaloStrength;
}

// The fan's own space, seen from the target's pixel centres along one row.
struct Row {
  Vec2 start;
  Vec2 step;
};

// Lays the fan over the pixels of `below`, which may be the same, into `pixels`; and keeps its cover, when
// there is somewhere to.
void PaintRowPlainly(uint32_t* pixels, const uint32_t* below, uint8_t* cover, int count, const Row& row,
                     double edge, uint32_t color) {
  for (int i = 0; i < count; ++i) {
    const double strength = RayFanStrength(row.start + row.step * static_cast<float>(i), edge);
    const auto share = static_cast<uint32_t>(std::lround(strength * 255));
    if (cover) cover[i] = static_cast<uint8_t>(share);
    const uint32_t source = Thinned(color, share);
    pixels[i] = share == 0 ? below[i] : source + Thinned(below[i], 255 - (source >> 24));
  }
}

// Where the steps of a row, `start + n step`, lie: from `from` to `to`, both in steps.
struct Span {
  double from;
  double to;

  Span operator&(const Span& other) const { return {std::max(from, other.from), std::min(to, other.to)}; }
};

constexpr double Endless = 1e30;

// Where |start + n step| is below `radius`.
Span Within(const Row& row, double radius) {
  const double a = double{row.step.x} * row.step.x + double{row.step.y} * row.step.y;
  const double b = 2 * (double{row.start.x} * row.step.x + double{row.start.y} * row.step.y);
  const double c = double{row.start.x} * row.start.x + double{row.start.y} * row.start.y - radius * radius;
  if (a < 1e-18) return c < 0 ? Span{-Endless, Endless} : Span{};
  const double discriminant = b * b - 4 * a * c;
  if (discriminant <= 0) return {};
  const double root = std::sqrt(discriminant);
  return {(-b - root) / (2 * a), (-b + root) / (2 * a)};
}

// The edges of each ray, as the normals of the two lines through the centre that bound it, pointing
// inwards: a point's depth inside the ray is the smaller of its products with them.
struct Edges {
  Vec2 one;
  Vec2 other;
};

const std::array<Edges, Rays>& TheEdges() {
  static const std::array<Edges, Rays> edges = [] {
    std::array<Edges, Rays> all;
    for (int ray = 0; ray < Rays; ++ray) {
      const double angle = ray * 2 * std::numbers::pi / Rays;
      const double half = std::atan(ray % 2 == 0 ? WideHalfWidth : NarrowHalfWidth);
      const Vec2 along{std::cos(angle), std::sin(angle)};
      const Vec2 across{-along.y, along.x};
      all[ray] = {along * std::sin(half) - across * std::cos(half),
                  along * std::sin(half) + across * std::cos(half)};
    }
    return all;
  }();
  return edges;
}

// An edge's product with the fan's point under a pixel centre of the target, as the sum of its parts: at the
// target's origin, and along its rows and columns.
struct Line {
  double at = 0;
  double alongRow = 0;
  double alongColumn = 0;
  // Steps along a row for each unit, or none when it runs along the row.
  double perUnit = 0;

  Line() = default;
  Line(Vec2 normal, const Transform& toFan) {
    const auto dot = [&](Vec2 v) { return double{normal.x} * v.x + double{normal.y} * v.y; };
    at = dot(toFan.origin);
    alongRow = dot(toFan.xAxis);
    alongColumn = dot(toFan.yAxis);
    if (std::abs(alongRow) >= 1e-12) perUnit = 1 / alongRow;
  }

  // At the pixel centre `corner`.
  double At(Vec2 corner) const { return at + corner.x * alongRow + corner.y * alongColumn; }
  // Where it is above `floor` along the row on which it is `first` at the first pixel, in steps from there.
  Span Above(double first, double floor) const {
    if (perUnit == 0) return first > floor ? Span{-Endless, Endless} : Span{};
    const double crossing = (floor - first) * perUnit;
    return perUnit > 0 ? Span{crossing, Endless} : Span{-Endless, crossing};
  }
};

struct RayLines {
  Line one;
  Line other;
};

std::array<RayLines, Rays> LinesOf(const Transform& toFan) {
  std::array<RayLines, Rays> lines;
  for (int ray = 0; ray < Rays; ++ray)
    lines[ray] = {Line(TheEdges()[ray].one, toFan), Line(TheEdges()[ray].other, toFan)};
  return lines;
}

// What a block of eight pixels' strengths depend on: the whole shape near an edge, or only the distance from
// the centre in the middle of a ray or between rays. Beyond the halo, between rays, there is nothing.
enum class Part : uint8_t { Nothing, Gap, Edge, Ray };

constexpr int Block = 8;

// The part of each block of the row of `count` pixels whose first centre is at `corner`. Each is widened or
// narrowed a little, so that what rounding does to a pixel's place cannot take it into another part.
void FindParts(const std::array<RayLines, Rays>& lines, const Row& row, Vec2 corner, double edge, int count,
               std::vector<Part>& parts) {
  constexpr double Margin = 0.5;
  const int blocks = (count + Block - 1) / Block;
  parts.assign(blocks, Part::Nothing);
  // Within the row, and then rounded down, quickly.
  const auto whole = [&](double place) {
    const double near = std::clamp(place, -blocks - 1.0, blocks + 1.0);
    const int truncated = static_cast<int>(near);
    return truncated - (near < truncated);
  };
  // The blocks that meet a span, or lie within it.
  const auto mark = [&](const Span& span, Part part, bool isWithin) {
    const double from = span.from + (isWithin ? Margin : -Margin);
    const double to = span.to + (isWithin ? -Margin : Margin);
    if (!(from <= to)) return;
    const int begin = std::max(-whole(-(isWithin ? from : from - (Block - 1)) / Block), 0);
    const int end = std::min(whole((isWithin ? to - (Block - 1) : to) / Block) + 1, blocks);
    if (begin < end) std::fill(parts.begin() + begin, parts.begin() + end, part);
  };
  mark(Within(row, HaloRadius), Part::Gap, false);
  Span covered[Rays];
  size_t touching = 0;
  for (const RayLines& ray : lines) {
    const double one = ray.one.At(corner);
    const double other = ray.other.At(corner);
    const Span touched = ray.one.Above(one, -edge / 2) & ray.other.Above(other, -edge / 2);
    if (!(touched.from < count + Margin && touched.to > -Margin && touched.from < touched.to)) continue;
    mark(touched, Part::Edge, false);
    covered[touching++] = ray.one.Above(one, edge / 2) & ray.other.Above(other, edge / 2);
  }
  // Wholly inside any ray is wholly covered, whichever others it is near.
  for (size_t ray = 0; ray < touching; ++ray) mark(covered[ray], Part::Ray, true);
}

#ifdef __x86_64__
using namespace lanes;
using Floats = float __attribute__((vector_size(32)));

LANE_FUNCTION Floats Max(Floats a, Floats b) { return Floats(_mm256_max_ps(__m256(a), __m256(b))); }
LANE_FUNCTION Floats Min(Floats a, Floats b) { return Floats(_mm256_min_ps(__m256(a), __m256(b))); }
LANE_FUNCTION Floats Abs(Floats a) { return Floats(Lanes(a) & 0x7FFFFFFF); }

// The same as RayFanStrength, for eight points. In the middle of a ray or between rays, the coverage is
// known.
template <Part part>
LANE_FUNCTION Floats Strengths(Floats u, Floats v, float edge) {
  Floats coverage = Floats{} + (part == Part::Ray ? 1.0f : 0.0f);
  if constexpr (part == Part::Edge) {
    const Shape& shape = TheShape();
    const Floats x = Abs(u);
    const Floats y = Abs(v);
    const Floats along = Max(x, y);
    const Floats across = Min(x, y);
    const auto wideSine = static_cast<float>(shape.wideSine);
    const auto wideCosine = static_cast<float>(shape.wideCosine);
    const Floats first = along * wideSine - across * wideCosine;
    const Floats last = ((along + across) * wideSine - (along - across) * wideCosine) *
                        static_cast<float>(std::numbers::sqrt2 / 2);
    const Floats narrowAlong = along * static_cast<float>(shape.narrowAxisCosine) +
                               across * static_cast<float>(shape.narrowAxisSine);
    const Floats narrowAcross = Abs(across * static_cast<float>(shape.narrowAxisCosine) -
                                    along * static_cast<float>(shape.narrowAxisSine));
    const Floats middle = narrowAlong * static_cast<float>(shape.narrowSine) -
                          narrowAcross * static_cast<float>(shape.narrowCosine);
    const Floats inside = Max(Max(first, last), middle);
    coverage = Min(Max(inside * (1 / edge) + 0.5f, Floats{}), Floats{} + 1);
  }

  const Floats radius = Floats(_mm256_sqrt_ps(__m256(u * u + v * v)));
  const Floats place = radius * static_cast<float>(1 / HaloRadius);
  const auto near = static_cast<float>(HaloPlaces[0]);
  const auto far = static_cast<float>(HaloPlaces[1]);
  const auto nearStop = static_cast<float>(HaloStops[0]);
  const auto farStop = static_cast<float>(HaloStops[1]);
  const Floats inner = 1 + (nearStop - 1) / near * place;
  const Floats between = nearStop + (farStop - nearStop) / (far - near) * (place - near);
  const Floats outer = farStop / (1 - far) * (1 - place);
  const Floats halo = Max(Max(Max(inner, between), outer), Floats{}) * static_cast<float>(HaloStrength);
  if constexpr (part == Part::Gap) return halo;

  const auto halfway = static_cast<float>(HalfwayStrength);
  const Floats nearFade = 1 - (1 - halfway) * 2 * radius;
  const Floats farFade = halfway * 2 * (1 - radius);
  // Both fades bend outwards, so that the larger of their pieces is the one that applies.
  const Floats rays = Max(Max(nearFade, farFade), Floats{}) * coverage;
  return rays + halo * (1 - rays);
}

// Eight pixels from `below` into `pixels`, or as many as are wanted.
LANE_FUNCTION void Lay(Lanes source, int* pixels, const int* below, int wanted) {
  if (wanted >= 8) {
    const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(below));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), Over(source, under));
  } else {
    const Lanes lanes{0, 1, 2, 3, 4, 5, 6, 7};
    const auto isWanted = __m256i(lanes < wanted);
    _mm256_maskstore_epi32(pixels, isWanted, Over(source, _mm256_maskload_epi32(below, isWanted)));
  }
}

// Eight shares as eight bytes, and back.
LANE_FUNCTION uint64_t Packed(Lanes shares) {
  const __m256i words = _mm256_packus_epi32(__m256i(shares), __m256i(shares));
  const __m256i bytes = _mm256_packus_epi16(words, words);
  const __m256i both = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 0, 4, 0, 4, 0, 4));
  return static_cast<uint64_t>(_mm_cvtsi128_si64(_mm256_castsi256_si128(both)));
}

LANE_FUNCTION Lanes Unpacked(uint64_t bytes) {
  return Lanes(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(bytes))));
}

template <Part part>
LANE_FUNCTION void PaintEight(int* pixels, const int* below, uint8_t* cover, int wanted, Floats u, Floats v,
                              float edge, const Pixels& colors) {
  const Floats strength = Strengths<part>(u, v, edge);
  const Lanes shares = __builtin_convertvector(strength * 255 + 0.5f, Lanes);
  if (cover) {
    const uint64_t bytes = Packed(shares);
    std::memcpy(cover, &bytes, std::min(wanted, 8));
  }
  if (_mm256_testz_si256(__m256i(shares), __m256i(shares))) {
    if (pixels != below) std::memcpy(pixels, below, sizeof(int) * std::min(wanted, 8));
    return;
  }
  Lay(Joined(colors, ForBothChannels(shares)), pixels, below, wanted);
}

// By the parts of its blocks.
[[gnu::target("avx2")]] void PaintRowQuickly(uint32_t* pixels, const uint32_t* below, uint8_t* cover,
                                             int count, const Row& row, const Part* parts, double edge,
                                             uint32_t color) {
  const Floats lane{0, 1, 2, 3, 4, 5, 6, 7};
  const Pixels colors = Split(Lanes{} + static_cast<int>(color));
  const auto stepX = static_cast<float>(row.step.x);
  const auto stepY = static_cast<float>(row.step.y);
  const auto softness = static_cast<float>(edge);
  for (int done = 0; done < count; done += Block) {
    const Part part = parts[done / Block];
    const int wanted = count - done;
    auto* eight = reinterpret_cast<int*>(pixels + done);
    const auto* under = reinterpret_cast<const int*>(below + done);
    uint8_t* shares = cover ? cover + done : nullptr;
    if (part == Part::Nothing) {
      if (pixels != below) std::memcpy(eight, under, sizeof(int) * std::min(wanted, Block));
      if (shares) std::memset(shares, 0, std::min(wanted, Block));
      continue;
    }
    const Floats steps = lane + static_cast<float>(done);
    const Floats u = row.start.x + steps * stepX;
    const Floats v = row.start.y + steps * stepY;
    if (part == Part::Edge) {
      PaintEight<Part::Edge>(eight, under, shares, wanted, u, v, softness, colors);
    } else if (part == Part::Ray) {
      PaintEight<Part::Ray>(eight, under, shares, wanted, u, v, softness, colors);
    } else {
      PaintEight<Part::Gap>(eight, under, shares, wanted, u, v, softness, colors);
    }
  }
}

// By the cover it was painted with.
[[gnu::target("avx2")]] void LayCoverQuickly(uint32_t* pixels, const uint32_t* below, const uint8_t* cover,
                                             int count, uint32_t color) {
  const Pixels colors = Split(Lanes{} + static_cast<int>(color));
  for (int done = 0; done < count; done += Block) {
    const int wanted = std::min(count - done, Block);
    uint64_t bytes = 0;
    std::memcpy(&bytes, cover + done, wanted);
    const Lanes shares = Unpacked(bytes);
    if (_mm256_testz_si256(__m256i(shares), __m256i(shares))) {
      std::memcpy(pixels + done, below + done, sizeof(int) * wanted);
      continue;
    }
    Lay(Joined(colors, ForBothChannels(shares)), reinterpret_cast<int*>(pixels + done),
        reinterpret_cast<const int*>(below + done), wanted);
  }
}

// Runs of steps along a row, from the first to just before the last.
struct Run {
  int first;
  int last;
};

// Only the runs, in full, from `below`: painting a pixel twice does no harm, so that each run is painted in
// whole blocks, the last of which may overlap the one before, as long as the row of `width` has room.
[[gnu::target("avx2")]] void PaintRunsQuickly(uint32_t* pixels, const uint32_t* below, uint8_t* cover,
                                              int width, std::span<const Run> runs, const Row& row,
                                              double edge, uint32_t color) {
  const Floats lane{0, 1, 2, 3, 4, 5, 6, 7};
  const Pixels colors = Split(Lanes{} + static_cast<int>(color));
  const auto stepX = static_cast<float>(row.step.x);
  const auto stepY = static_cast<float>(row.step.y);
  const auto softness = static_cast<float>(edge);
  for (const Run& run : runs) {
    const int last = std::max(run.last, std::min(run.first + Block, width));
    for (int done = run.first; done < last; done += Block) {
      const int start = width >= Block ? std::min(done, last - Block) : done;
      const Floats steps = lane + static_cast<float>(start);
      PaintEight<Part::Edge>(reinterpret_cast<int*>(pixels + start),
                             reinterpret_cast<const int*>(below + start), cover ? cover + start : nullptr,
                             last - start, row.start.x + steps * stepX, row.start.y + steps * stepY, softness,
                             colors);
    }
  }
}
#endif

// Narrows the steps from `first` to `last` to those within the unit circle.
void KeepInsideRim(Vec2 start, Vec2 step, double& first, double& last) {
  // |start + n step|² < 1, a quadratic in n.
  const double a = step.x * step.x + step.y * step.y;
  const double b = 2 * (start.x * step.x + start.y * step.y);
  const double c = start.x * start.x + start.y * start.y - 1;
  if (a < 1e-18) {
    if (c >= 0) last = first;
    return;
  }
  const double discriminant = b * b - 4 * a * c;
  if (discriminant <= 0) {
    last = first;
    return;
  }
  const double root = std::sqrt(discriminant);
  first = std::max(first, std::floor((-b - root) / (2 * a)));
  last = std::min(last, std::ceil((-b + root) / (2 * a)) + 1);
}

}  // namespace

double RayFanStrength(Vec2 point, double edge) {
  const Shape& shape = TheShape();
  const double x = std::abs(point.x);
  const double y = std::abs(point.y);
  const double along = std::max(x, y);
  const double across = std::min(x, y);
  const double first = along * shape.wideSine - across * shape.wideCosine;
  const double last =
      ((along + across) * shape.wideSine - (along - across) * shape.wideCosine) * std::numbers::sqrt2 / 2;
  const double narrowAlong = along * shape.narrowAxisCosine + across * shape.narrowAxisSine;
  const double narrowAcross = std::abs(across * shape.narrowAxisCosine - along * shape.narrowAxisSine);
  const double middle = narrowAlong * shape.narrowSine - narrowAcross * shape.narrowCosine;
  const double coverage = std::clamp(std::max({first, last, middle}) / edge + 0.5, 0.0, 1.0);
  const double radius = std::hypot(point.x, point.y);
  const double rays = FadeAt(radius) * coverage;
  return rays + HaloAt(radius) * (1 - rays);
}

namespace {

// What painting the fan in one placement needs.
struct Painting {
  Transform toFan;
  std::array<RayLines, Rays> lines;
  // A pixel's width in the fan's space, which is as soft as an edge can be drawn.
  double edge = 0;
  // Premultiplied, at its full strength.
  uint32_t color = 0;

  Painting(const Transform& toFan, Color tint, double opacity) : toFan(toFan), lines(LinesOf(toFan)) {
    edge = std::max<double>(std::max(toFan.xAxis.Length(), toFan.yAxis.Length()), SoftestEdge);
    const double alpha = std::clamp(tint.a * opacity, 0.0, 1.0);
    const auto channel = [&](double value, int shift) {
      return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * alpha * 255)) << shift;
    };
    color = channel(1, 24) | channel(tint.r, 16) | channel(tint.g, 8) | channel(tint.b, 0);
  }

  Row RowAt(int left, int y) const { return {toFan({left + 0.5, y + 0.5}), toFan.xAxis}; }

  // The steps of the row from `left` that lie within the rim, from `first` to `last`.
  bool KeepInside(const Row& row, double& first, double& last) const {
    KeepInsideRim(row.start, row.step, first, last);
    return first < last;
  }
};

bool IsQuick() {
#ifdef __x86_64__
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

// Where the fan shows nothing.
void Copy(Bitmap& target, const Bitmap* below, Bitmap* cover, int y, int from, int to) {
  if (below && from < to)
    std::memcpy(target.Colors(y) + from, below->Colors(y) + from, sizeof(uint32_t) * (to - from));
  if (cover && from < to) std::memset(cover->Row(y) + from, 0, to - from);
}

// Of the same size as the target, and no other.
Bitmap* CoverFor(const Bitmap& target, Bitmap* cover) {
  const bool fits =
      cover && cover->GetFormat() == Bitmap::Format::Coverage && cover->Bounds() == target.Bounds();
  return fits ? cover : nullptr;
}

}  // namespace

void PaintRayFan(Bitmap& target, const PixelRect& area, const Transform& placement, Color color,
                 double opacity, const Bitmap* below, Bitmap* cover) {
  const auto toFan = placement.Inverse();
  const PixelRect inside = area & target.Bounds();
  if (inside.IsEmpty() || target.GetFormat() == Bitmap::Format::Coverage) return;
  if (below == &target) below = nullptr;
  cover = CoverFor(target, cover);
  if (!toFan) {
    for (int y = inside.top; y < inside.bottom; ++y) Copy(target, below, cover, y, inside.left, inside.right);
    return;
  }
  const Painting painting(*toFan, color, opacity);
  const bool isQuick = IsQuick();
  std::vector<Part> parts;
  for (int y = inside.top; y < inside.bottom; ++y) {
    const Row whole = painting.RowAt(inside.left, y);
    double first = 0;
    double last = inside.Width();
    if (!painting.KeepInside(whole, first, last)) {
      Copy(target, below, cover, y, inside.left, inside.right);
      continue;
    }
    const Row row{whole.start + whole.step * static_cast<float>(first), whole.step};
    const int left = inside.left + static_cast<int>(first);
    const int count = static_cast<int>(last - first);
    Copy(target, below, cover, y, inside.left, left);
    Copy(target, below, cover, y, left + count, inside.right);
    uint32_t* pixels = target.Colors(y) + left;
    const uint32_t* under = below ? below->Colors(y) + left : pixels;
    uint8_t* shares = cover ? cover->Row(y) + left : nullptr;
#ifdef __x86_64__
    if (isQuick) {
      FindParts(painting.lines, row, {left + 0.5, y + 0.5}, painting.edge, count, parts);
      PaintRowQuickly(pixels, under, shares, count, row, parts.data(), painting.edge, painting.color);
      continue;
    }
#endif
    PaintRowPlainly(pixels, under, shares, count, row, painting.edge, painting.color);
  }
}

PixelRect RimBounds(const Transform& placement) {
  const Vec2 reach{std::hypot(placement.xAxis.x, placement.yAxis.x),
                   std::hypot(placement.xAxis.y, placement.yAxis.y)};
  return PixelRect::Around({placement.origin - reach, placement.origin + reach});
}

bool IsTurnOf(const Transform& before, const Transform& after) {
  constexpr double Close = 1e-4;
  const auto toFan = before.Inverse();
  if (!toFan || !after.Inverse()) return false;
  // In the fan's space, from one placement to the other: a turn about its centre, or a mirror.
  const Transform change = *toFan * after;
  const auto isOne = [](double length) { return std::abs(length - 1) < Close; };
  const double across = double{change.xAxis.x} * change.yAxis.x + double{change.xAxis.y} * change.yAxis.y;
  return change.origin.Length() < Close && isOne(change.xAxis.Length()) && isOne(change.yAxis.Length()) &&
         std::abs(across) < Close;
}

void RepaintTurnedRayFan(Bitmap& target, const PixelRect& area, const Transform& before,
                         const Transform& placement, Color color, double opacity, const Bitmap& below,
                         Bitmap* cover) {
  const auto wasToFan = before.Inverse();
  const auto toFan = placement.Inverse();
  const PixelRect inside = area & target.Bounds();
  if (!IsQuick() || !wasToFan || !toFan || !IsTurnOf(before, placement)) {
    return PaintRayFan(target, area, placement, color, opacity, &below, cover);
  }
  if (inside.IsEmpty() || target.GetFormat() == Bitmap::Format::Coverage) return;
  cover = CoverFor(target, cover);
#ifdef __x86_64__
  const Painting was(*wasToFan, color, opacity);
  const Painting painting(*toFan, color, opacity);
  std::vector<Run> runs;
  for (int y = inside.top; y < inside.bottom; ++y) {
    const Row wasWhole = was.RowAt(inside.left, y);
    const Row whole = painting.RowAt(inside.left, y);
    // The rim is where it was, but rounding may move it by a pixel.
    double wasFirst = 0;
    double wasLast = inside.Width();
    double first = 0;
    double last = inside.Width();
    const bool wasInside = was.KeepInside(wasWhole, wasFirst, wasLast);
    if (!painting.KeepInside(whole, first, last) && !wasInside) continue;
    if (wasInside) {
      first = std::min(first, wasFirst);
      last = std::max(last, wasLast);
    }
    const Vec2 corner{inside.left + 0.5, y + 0.5};
    runs.clear();
    // Opposite rays share their edges' lines, so the first half of the rays has them all. A pixel changes
    // only where an edge's soft band was or is, or between: where the line's product changed its sign.
    for (int ray = 0; ray < Rays / 2; ++ray) {
      for (const auto side : {&RayLines::one, &RayLines::other}) {
        const Line& wasLine = was.lines[ray].*side;
        const Line& line = painting.lines[ray].*side;
        const double wasAt = wasLine.At(corner);
        const double at = line.At(corner);
        double from = last;
        double to = first;
        const bool isAlong = wasLine.perUnit == 0 && line.perUnit == 0;
        if (isAlong || (wasLine.perUnit > 0) != (line.perUnit > 0) || wasLine.perUnit == 0 ||
            line.perUnit == 0) {
          // It runs along the row, or it turned past that: all of the row may change, or along it none.
          if (!isAlong || std::min(std::abs(wasAt), std::abs(at)) < painting.edge ||
              (wasAt > 0) != (at > 0)) {
            from = first;
            to = last;
          }
        } else {
          for (const double level : {-painting.edge / 2, painting.edge / 2}) {
            for (const double crossing : {(level - wasAt) * wasLine.perUnit, (level - at) * line.perUnit}) {
              from = std::min(from, crossing);
              to = std::max(to, crossing);
            }
          }
        }
        constexpr double Margin = 1;
        const double begin = std::max(first, std::floor(from - Margin));
        const double end = std::min(last, std::ceil(to + Margin) + 1);
        if (begin < end) runs.push_back({static_cast<int>(begin), static_cast<int>(end)});
      }
    }
    PaintRunsQuickly(target.Colors(y) + inside.left, below.Colors(y) + inside.left,
                     cover ? cover->Row(y) + inside.left : nullptr, inside.Width(), runs, whole,
                     painting.edge, painting.color);
  }
#endif
}

void LayRayFanCover(Bitmap& target, const PixelRect& area, const Bitmap& cover, Color color, double opacity,
                    const Bitmap& below) {
  const PixelRect inside = area & target.Bounds() & cover.Bounds();
  const bool fits = cover.GetFormat() == Bitmap::Format::Coverage && cover.Bounds() == target.Bounds();
  if (inside.IsEmpty() || &below == &target || !fits) return;
  const uint32_t premultiplied = Painting(Transform{}, color, opacity).color;
  const bool isQuick = IsQuick();
  for (int y = inside.top; y < inside.bottom; ++y) {
    uint32_t* pixels = target.Colors(y) + inside.left;
    const uint32_t* under = below.Colors(y) + inside.left;
    const uint8_t* shares = cover.Row(y) + inside.left;
#ifdef __x86_64__
    if (isQuick) {
      LayCoverQuickly(pixels, under, shares, inside.Width(), premultiplied);
      continue;
    }
#endif
    for (int x = 0; x < inside.Width(); ++x) {
      const uint32_t source = Thinned(premultiplied, shares[x]);
      pixels[x] = shares[x] == 0 ? under[x] : source + Thinned(under[x], 255 - (source >> 24));
    }
  }
}

}  // namespace platform
