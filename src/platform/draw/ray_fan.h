// A fan of rays, drawn from its shape in every frame rather than from a picture: turning it costs no more
// than painting it upright.
#pragma once

#include "platform/draw/bitmap.h"

namespace platform {

// Sixteen rays from the centre, wide and narrow by turns, the first one wide along x. Each fades from the
// centre to the rim, through a little under half its strength at half the radius. A halo lies over their
// middle, fading out by stops.
namespace ray_fan {
inline constexpr int Rays = 16;
// Half the width of a ray at the rim, as a share of the radius.
inline constexpr double WideHalfWidth = 0.12;
inline constexpr double NarrowHalfWidth = 0.065;
inline constexpr double HalfwayStrength = 0.45;
inline constexpr double HaloRadius = 0.65;
inline constexpr double HaloStrength = 0.7;
// Its strength at these shares of its radius, between 1 at the centre and 0 at its edge.
inline constexpr double HaloPlaces[] = {0.35, 0.7};
inline constexpr double HaloStops[] = {0.55, 0.14};
// The smallest soft edge, as a share of the radius.
inline constexpr double SoftestEdge = 1.0 / 400;
}  // namespace ray_fan

// How strongly the fan covers a point of its own space, in which the rim is the unit circle, with edges that
// are `edge` soft in that space: from 0 to 1.
double RayFanStrength(Vec2 point, double edge);

// Lays the fan, in `color` at `opacity`, over the area; `placement` takes its space to the target's pixels.
// Over `below`'s pixels, if given, which have the target's size: the area then takes them, fan or not. A
// `cover` of one byte a pixel, of the target's size, keeps how strongly the fan covers each of them.
void PaintRayFan(Bitmap& target, const PixelRect& area, const Transform& placement, Color color,
                 double opacity, const Bitmap* below = nullptr, Bitmap* cover = nullptr);

// The pixels around its rim.
PixelRect RimBounds(const Transform& placement);
// Whether `after` is `before` turned about the fan's centre, so that only its rays' edges move.
bool IsTurnOf(const Transform& before, const Transform& after);
// Where the target holds the fan in the `before` placement laid over `below`, makes it show the fan in
// `placement` instead, repainting only what the turn changes: from `below`.
void RepaintTurnedRayFan(Bitmap& target, const PixelRect& area, const Transform& before,
                         const Transform& placement, Color color, double opacity, const Bitmap& below,
                         Bitmap* cover = nullptr);
// Lays a fan that was painted with a cover over other pixels of `below`, without working it out again.
void LayRayFanCover(Bitmap& target, const PixelRect& area, const Bitmap& cover, Color color, double opacity,
                    const Bitmap& below);

}  // namespace platform
