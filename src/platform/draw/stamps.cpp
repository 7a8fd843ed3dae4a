#include "platform/draw/stamps.h"

#include <algorithm>
#include <functional>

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

// The same for stamps that are the same.
size_t KeyOf(const Stamp& stamp) {
  size_t key = std::hash<const void*>{}(stamp.picture.bitmap.get());
  for (const int side : {stamp.bounds.left, stamp.bounds.top, stamp.bounds.right, stamp.bounds.bottom})
    key = key * 1'000'003 ^ static_cast<size_t>(static_cast<unsigned>(side));
  return key;
}

}  // namespace

std::vector<size_t> MatchStamps(std::span<const Stamp> before, std::span<const Stamp> after) {
  std::vector<size_t> matches(before.size(), Unmatched);
  // This frame's stamps by their keys, in order, once a stamp is not found where the one before it leads.
  std::vector<std::pair<size_t, size_t>> keyed;
  size_t next = 0;
  for (size_t old = 0; old < before.size(); ++old) {
    const Stamp& stamp = before[old];
    size_t same = Unmatched;
    if (next < after.size() && after[next] == stamp) {
      same = next;
    } else {
      if (keyed.empty()) {
        keyed.reserve(after.size());
        for (size_t index = 0; index < after.size(); ++index) keyed.emplace_back(KeyOf(after[index]), index);
        std::ranges::sort(keyed);
      }
      const size_t key = KeyOf(stamp);
      for (auto found = std::ranges::lower_bound(keyed, std::pair{key, next});
           found != keyed.end() && found->first == key; ++found) {
        if (after[found->second] == stamp) {
          same = found->second;
          break;
        }
      }
    }
    if (same == Unmatched) continue;
    matches[old] = same;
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

PaintStart StartOf(const PixelRect& area, std::span<const Stamp> stamps, const Backdrop& backdrop) {
  const auto cover =
      std::find_if(stamps.rbegin(), stamps.rend(), [&](const Stamp& stamp) { return Hides(stamp, area); });
  const size_t first = cover == stamps.rend() ? 0 : static_cast<size_t>(cover.base() - 1 - stamps.begin());
  if (backdrop.pixels && first < backdrop.stamps) return {backdrop.stamps, PaintStart::Over::Backdrop};
  return {first, cover == stamps.rend() ? PaintStart::Over::Black : PaintStart::Over::Nothing};
}

void PaintStamps(Bitmap& screen, const PixelRect& area, std::span<const Stamp> stamps,
                 const Backdrop& backdrop, const Rows& rows) {
  PaintStamps(screen, area, stamps, backdrop, rows, StartOf(area, stamps, backdrop));
}

void PaintStamps(Bitmap& screen, const PixelRect& area, std::span<const Stamp> stamps,
                 const Backdrop& backdrop, const Rows& rows, const PaintStart& start) {
  // One image of the pixels for all the stamps, since this painting is the only one in these rows.
  Bitmap target = screen.ForOneThread();
  if (start.over == PaintStart::Over::Backdrop) {
    target.Paint(area, {backdrop.pixels}, 1, {}, rows);
  } else if (start.over == PaintStart::Over::Black) {
    target.Fill(Within(area, rows), Black);
  }
  for (const Stamp& stamp : stamps.subspan(start.first)) {
    if (stamp.fan) {
      PaintFan(target, stamp.bounds & area, stamp, rows);
      continue;
    }
    target.Paint(stamp.bounds & area, {stamp.picture.bitmap.get(), stamp.picture.placement, stamp.color},
                 stamp.opacity, {stamp.mask.bitmap.get(), stamp.mask.placement}, rows);
  }
}

}  // namespace platform
