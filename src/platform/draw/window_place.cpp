#include "platform/draw/window_place.h"

#include <algorithm>
#include <cmath>

#include "platform/base/strings.h"
#include "platform/io/preferences.h"

namespace platform {
namespace {

constexpr auto WidthKey = "WindowWidth";
constexpr auto HeightKey = "WindowHeight";
constexpr auto LeftKey = "WindowLeft";
constexpr auto TopKey = "WindowTop";
constexpr auto FullscreenKey = "WindowFullscreen";

// Far beyond any desktop, however many displays it has; a corner out there is damage.
constexpr int FarthestCorner = 1 << 20;

bool IsWindowSize(WindowSize size) {
  return size.width >= SmallestWindow.width && size.height >= SmallestWindow.height &&
         size.width <= LargestWindow.width && size.height <= LargestWindow.height;
}

std::optional<int> StoredInt(std::string_view key) {
  if (!Preferences::Has(key)) return std::nullopt;
  // A value of another kind gives the fallback, so two different fallbacks tell it from a number.
  const int64_t low = Preferences::GetInt64(key, -1);
  const int64_t high = Preferences::GetInt64(key, 0);
  if (low != high || std::abs(low) > FarthestCorner) return std::nullopt;
  return static_cast<int>(low);
}

}  // namespace

std::optional<WindowSize> WindowSize::Parse(std::string_view text) {
  const std::vector<std::string> sides = Split(text, "x");
  if (sides.size() != 2) return std::nullopt;
  const auto width = TryParseInt(sides[0]);
  const auto height = TryParseInt(sides[1]);
  if (!width || !height || !IsWindowSize({*width, *height})) return std::nullopt;
  return WindowSize{*width, *height};
}

WindowSize LargestWidescreen(WindowSize area) {
  // Sixteen by nine of a whole step, so that the shape is exact.
  const int steps = std::max({std::min(area.width / 16, area.height / 9), SmallestWindow.width / 16});
  return {16 * steps, 9 * steps};
}

WindowSize ShrunkToFit(WindowSize size, WindowSize area) {
  const double scale = std::min(
      {1.0, static_cast<double>(area.width) / size.width, static_cast<double>(area.height) / size.height});
  return {std::max(SmallestWindow.width, static_cast<int>(std::floor(size.width * scale))),
          std::max(SmallestWindow.height, static_cast<int>(std::floor(size.height * scale)))};
}

std::optional<int> DisplayUnder(const PixelRect& window, const std::vector<PixelRect>& displays) {
  const int x = window.left + window.Width() / 2;
  const int y = window.top + window.Height() / 2;
  for (size_t display = 0; display < displays.size(); ++display) {
    const PixelRect& area = displays[display];
    if (x >= area.left && x < area.right && y >= area.top && y < area.bottom)
      return static_cast<int>(display);
  }
  return std::nullopt;
}

WindowPlace KeptWindowPlace() {
  WindowPlace place;
  const auto width = StoredInt(WidthKey);
  const auto height = StoredInt(HeightKey);
  if (width && height && IsWindowSize({*width, *height})) place.size = WindowSize{*width, *height};
  const auto left = StoredInt(LeftKey);
  const auto top = StoredInt(TopKey);
  if (left && top) place.corner = WindowCorner{*left, *top};
  place.isFullscreen = StoredInt(FullscreenKey) == 1;
  return place;
}

void KeepWindowPlace(const WindowPlace& place) {
  const auto keep = [](std::string_view key, std::optional<int> value) {
    if (value) return Preferences::SetInt(key, *value);
    Preferences::Remove(key);
  };
  keep(WidthKey, place.size ? std::optional(place.size->width) : std::nullopt);
  keep(HeightKey, place.size ? std::optional(place.size->height) : std::nullopt);
  keep(LeftKey, place.corner ? std::optional(place.corner->left) : std::nullopt);
  keep(TopKey, place.corner ? std::optional(place.corner->top) : std::nullopt);
  Preferences::SetInt(FullscreenKey, place.isFullscreen ? 1 : 0);
}

}  // namespace platform
