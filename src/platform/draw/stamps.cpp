#include "platform/draw/stamps.h"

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
  if (stamp.opacity * stamp.color.a < 1 || stamp.mask.bitmap || (stamp.bounds & area) != area) return false;
  const auto& [bitmap, placement] = stamp.picture;
  const Vec2 whole{std::round(placement.origin.x), std::round(placement.origin.y)};
  return !bitmap || (bitmap->GetFormat() == Bitmap::Format::Opaque && placement == Transform::Placing(whole));
}

}  // namespace

// Stamps that both frames have in the same order are unchanged; every other one marks its bounds.
std::vector<PixelRect> ChangedAreas(const std::vector<Stamp>& before, const std::vector<Stamp>& after) {
  std::vector<PixelRect> areas;
  auto next = after.begin();
  for (const Stamp& old : before) {
    const auto same = std::find_if(
        next, after.end(), [&](const Stamp& stamp) { return stamp.bounds == old.bounds && stamp == old; });
    if (same == after.end()) {
      AddArea(areas, old.bounds);
      continue;
    }
    for (; next != same; ++next) AddArea(areas, next->bounds);
    ++next;
  }
  for (; next != after.end(); ++next) AddArea(areas, next->bounds);
  return areas;
}

size_t SameStamps(const std::vector<Stamp>& before, const std::vector<Stamp>& after) {
  const auto [old, _] = std::ranges::mismatch(before, after, [](const Stamp& one, const Stamp& other) {
    return one.bounds == other.bounds && one == other;
  });
  return static_cast<size_t>(old - before.begin());
}

void PaintStamps(Bitmap& screen, const PixelRect& area, std::span<const Stamp> stamps,
                 const Backdrop& backdrop) {
  const auto cover =
      std::find_if(stamps.rbegin(), stamps.rend(), [&](const Stamp& stamp) { return Hides(stamp, area); });
  auto first = cover == stamps.rend() ? stamps.begin() : cover.base() - 1;
  if (backdrop.pixels && first - stamps.begin() < static_cast<ptrdiff_t>(backdrop.stamps)) {
    screen.Paint(area, {backdrop.pixels});
    first = stamps.begin() + static_cast<ptrdiff_t>(backdrop.stamps);
  } else if (cover == stamps.rend()) {
    screen.Fill(area, Black);
  }
  for (auto stamp = first; stamp != stamps.end(); ++stamp) {
    screen.Paint(stamp->bounds & area, {stamp->picture.bitmap.get(), stamp->picture.placement, stamp->color},
                 stamp->opacity, {stamp->mask.bitmap.get(), stamp->mask.placement});
  }
}

}  // namespace platform
