#include "platform/draw/ray_fan.h"

#include <cmath>
#include <numbers>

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

void PaintRowPlainly(uint32_t* pixels, int count, const Row& row, double edge, uint32_t color) {
  for (int i = 0; i < count; ++i) {
    const double strength = RayFanStrength(row.start + row.step * static_cast<float>(i), edge);
    const auto share = static_cast<uint32_t>(std::lround(strength * 255));
    if (share == 0) continue;
    const uint32_t source = Thinned(color, share);
    pixels[i] = source + Thinned(pixels[i], 255 - (source >> 24));
  }
}

#ifdef __x86_64__
using namespace lanes;
using Floats = float __attribute__((vector_size(32)));

LANE_FUNCTION Floats Max(Floats a, Floats b) { return Floats(_mm256_max_ps(__m256(a), __m256(b))); }
LANE_FUNCTION Floats Min(Floats a, Floats b) { return Floats(_mm256_min_ps(__m256(a), __m256(b))); }
LANE_FUNCTION Floats Abs(Floats a) { return Floats(Lanes(a) & 0x7FFFFFFF); }

// The same as RayFanStrength, for eight points.
LANE_FUNCTION Floats Strengths(Floats u, Floats v, float edge) {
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
  const Floats narrowAlong =
      along * static_cast<float>(shape.narrowAxisCosine) + across * static_cast<float>(shape.narrowAxisSine);
  const Floats narrowAcross = Abs(across * static_cast<float>(shape.narrowAxisCosine) -
                                  along * static_cast<float>(shape.narrowAxisSine));
  const Floats middle = narrowAlong * static_cast<float>(shape.narrowSine) -
                        narrowAcross * static_cast<float>(shape.narrowCosine);
  const Floats inside = Max(Max(first, last), middle);
  const Floats coverage = Min(Max(inside * (1 / edge) + 0.5f, Floats{}), Floats{} + 1);

  const Floats radius = Floats(_mm256_sqrt_ps(__m256(u * u + v * v)));
  const auto halfway = static_cast<float>(HalfwayStrength);
  const Floats nearFade = 1 - (1 - halfway) * 2 * radius;
  const Floats farFade = halfway * 2 * (1 - radius);
  // Both fades bend outwards, so that the larger of their pieces is the one that applies.
  const Floats rays = Max(Max(nearFade, farFade), Floats{}) * coverage;

  const Floats place = radius * static_cast<float>(1 / HaloRadius);
  const auto near = static_cast<float>(HaloPlaces[0]);
  const auto far = static_cast<float>(HaloPlaces[1]);
  const auto nearStop = static_cast<float>(HaloStops[0]);
  const auto farStop = static_cast<float>(HaloStops[1]);
  const Floats inner = 1 + (nearStop - 1) / near * place;
  const Floats between = nearStop + (farStop - nearStop) / (far - near) * (place - near);
  const Floats outer = farStop / (1 - far) * (1 - place);
  const Floats halo = Max(Max(Max(inner, between), outer), Floats{}) * static_cast<float>(HaloStrength);
  return rays + halo * (1 - rays);
}

[[gnu::target("avx2")]] void PaintRowQuickly(uint32_t* pixels, int count, const Row& row, double edge,
                                             uint32_t color) {
  const Floats lane{0, 1, 2, 3, 4, 5, 6, 7};
  const Lanes lanes{0, 1, 2, 3, 4, 5, 6, 7};
  const Pixels colors = Split(Lanes{} + static_cast<int>(color));
  const auto stepX = static_cast<float>(row.step.x);
  const auto stepY = static_cast<float>(row.step.y);
  for (int done = 0; done < count; done += 8) {
    const Floats steps = lane + static_cast<float>(done);
    const Floats strength =
        Strengths(row.start.x + steps * stepX, row.start.y + steps * stepY, static_cast<float>(edge));
    const Lanes shares = __builtin_convertvector(strength * 255 + 0.5f, Lanes);
    if (_mm256_testz_si256(__m256i(shares), __m256i(shares))) continue;
    const Lanes source = Joined(colors, ForBothChannels(shares));
    auto* eight = reinterpret_cast<int*>(pixels + done);
    if (count - done >= 8) {
      auto* whole = reinterpret_cast<__m256i*>(eight);
      _mm256_storeu_si256(whole, Over(source, _mm256_loadu_si256(whole)));
    } else {
      const auto isWanted = __m256i(lanes < count - done);
      _mm256_maskstore_epi32(eight, isWanted, Over(source, _mm256_maskload_epi32(eight, isWanted)));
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

void PaintRayFan(Bitmap& target, const PixelRect& area, const Transform& placement, Color color,
                 double opacity) {
  const auto toFan = placement.Inverse();
  const PixelRect inside = area & target.Bounds();
  if (!toFan || inside.IsEmpty() || target.GetFormat() == Bitmap::Format::Coverage) return;
  // A pixel's width in the fan's space, which is as soft as an edge can be drawn.
  const double pixel = std::max(toFan->xAxis.Length(), toFan->yAxis.Length());
  const double edge = std::max(pixel, SoftestEdge);
  // Premultiplied, at its full strength.
  const double alpha = std::clamp(color.a * opacity, 0.0, 1.0);
  const auto channel = [&](double value, int shift) {
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * alpha * 255)) << shift;
  };
  const uint32_t premultiplied =
      channel(1, 24) | channel(color.r, 16) | channel(color.g, 8) | channel(color.b, 0);
#ifdef __x86_64__
  const bool isQuick = __builtin_cpu_supports("avx2");
#else
  const bool isQuick = false;
#endif
  for (int y = inside.top; y < inside.bottom; ++y) {
    const Row whole{(*toFan)({inside.left + 0.5, y + 0.5}), toFan->xAxis};
    double first = 0;
    double last = inside.Width();
    KeepInsideRim(whole.start, whole.step, first, last);
    if (!(first < last)) continue;
    const Row row{whole.start + whole.step * static_cast<float>(first), whole.step};
    uint32_t* pixels = target.Colors(y) + inside.left + static_cast<int>(first);
    const int count = static_cast<int>(last - first);
#ifdef __x86_64__
    if (isQuick) {
      PaintRowQuickly(pixels, count, row, edge, premultiplied);
      continue;
    }
#endif
    PaintRowPlainly(pixels, count, row, edge, premultiplied);
  }
}

}  // namespace platform
