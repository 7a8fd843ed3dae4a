#include "platform/draw/stamps.h"

#include "platform/draw/ray_fan.h"

namespace platform {
namespace {

// Each area costs a pass over the stamps, so beyond this many they become one.
constexpr size_t MostAreas = 24;

void AddArea(std::vector<PixelRect>& areas, PixelRect area) {
  const auto mustJoin = [&](const PixelRect& other) {
    return areas.size() >= MostAreas || !(area & other).IsEmpty();
  };
  for (auto other = std::ranges::find_if(areas, mustJoin); other != areas.end();
       other = std::ranges::find_if(areas, mustJoin)) {
    area = area | *other;
    areas.erase(other);
  }
  areas.push_back(area);
}

bool Hides(const Stamp& stamp, const PixelRect& area) {
  if (stamp.opacity * stamp.color.a < 1 || stamp.fan || stamp.mask.bitmap || (stamp.bounds & area) != area)
    return false;
  const auto& [bitmap, placement] = stamp.picture;
  const Vec2 whole{std::round(placement.origin.x), std::round(placement.origin.y)};
  return !bitmap || (bitmap->GetFormat() == Bitmap::Format::Opaque && placement == Transform::Placing(whole));
}

PixelRect Within(const PixelRect& area, const Rows& rows) {
  return {area.left, std::max(area.top, rows.top), area.right, std::min(area.bottom, rows.bottom)};
}

// Straight onto the screen, or under a mask through a bitmap of its own.
void PaintFan(Bitmap& screen, const PixelRect& area, const Stamp& stamp, const Rows& rows) {
  const PixelRect part = Within(area, rows);
  if (part.IsEmpty()) return;
  if (!stamp.mask.bitmap) return PaintRayFan(screen, part, *stamp.fan, stamp.color, stamp.opacity);
  // The part's rows of a bitmap of the whole area, which is placed as it would be, so that they are the
  // very pixels of that. Only they are painted and read.
  Bitmap rowsOfFan(Bitmap::Format::Translucent, part.Width(), part.Height());
  const int down = part.top - area.top;
  const ptrdiff_t shift = ptrdiff_t{down} * rowsOfFan.Stride();
  Bitmap fan(Bitmap::Format::Translucent, area.Width(), part.bottom - area.top, rowsOfFan.Row(0) - shift,
             rowsOfFan.Stride());
  const Transform toArea = Transform::Placing({-area.left, -area.top});
  PaintRayFan(fan, {0, down, area.Width(), down + part.Height()}, toArea * *stamp.fan, stamp.color,
              stamp.opacity);
  screen.Paint(part, {&rowsOfFan, Transform::Placing({part.left, part.top})}, 1,
               {stamp.mask.bitmap.get(), stamp.mask.placement});
}

}  // namespace

std::vector<size_t> MatchStamps(std::span<const Stamp> before, std::span<const Stamp> after) {
  std::vector<size_t> matches(before.size(), Unmatched);
  auto next = after.begin();
  for (size_t old = 0; old < before.size(); ++old) {
    const auto same = std::find_if(next, after.end(), [&](const Stamp& stamp) {
      return stamp.bounds == before[old].bounds && stamp == before[old];
    });
    if (same == after.end()) continue;
    matches[old] = static_cast<size_t>(same - after.begin());
    next = same + 1;
  }
  return matches;
}

std::vector<PixelRect> ChangedAreas(std::span<const Stamp> before, std::span<const Stamp> after) {
  return ChangedAreas(before, after, MatchStamps(before, after));
}

// Stamps that both frames have in the same order are unchanged; every other one marks its bounds.
std::vector<PixelRect> ChangedAreas(std::span<const Stamp> before, std::span<const Stamp> after,
                                    std::span<const size_t> matches) {
  std::vector<PixelRect> areas;
  size_t next = 0;
  for (size_t old = 0; old < before.size(); ++old) {
    if (matches[old] == Unmatched) {
      AddArea(areas, before[old].bounds);
      continue;
    }
    for (; next != matches[old]; ++next) AddArea(areas, after[next].bounds);
    ++next;
  }
  for (; next != after.size(); ++next) AddArea(areas, after[next].bounds);
  return areas;
}

void PaintStamps(Bitmap& screen, const PixelRect& area, std::span<const Stamp> stamps,
                 const Backdrop& backdrop, const Rows& rows) {
  // What to start from is chosen for the whole area, so that every band chooses alike.
  const auto cover =
      std::find_if(stamps.rbegin(), stamps.rend(), [&](const Stamp& stamp) { return Hides(stamp, area); });
  auto first = cover == stamps.rend() ? stamps.begin() : cover.base() - 1;
  if (backdrop.pixels && first - stamps.begin() < static_cast<ptrdiff_t>(backdrop.stamps)) {
    screen.Paint(area, {backdrop.pixels}, 1, {}, rows);
    first = stamps.begin() + static_cast<ptrdiff_t>(backdrop.stamps);
  } else if (cover == stamps.rend()) {
    screen.Fill(Within(area, rows), Black);
  }
  for (auto stamp = first; stamp != stamps.end(); ++stamp) {
    if (stamp->fan) {
      PaintFan(screen, stamp->bounds & area, *stamp, rows);
      continue;
    }
    screen.Paint(stamp->bounds & area, {stamp->picture.bitmap.get(), stamp->picture.placement, stamp->color},
                 stamp->opacity, {stamp->mask.bitmap.get(), stamp->mask.placement}, rows);
  }
}

}  // namespace platform
