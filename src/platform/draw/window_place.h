// Where the game's window stands on the desktop and how large it is: how it first opens, and what is kept of
// it from one run to the next.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/draw/bitmap.h"

namespace platform {

struct WindowSize {
  int width = 0;
  int height = 0;

  // "1280x720"; none for anything else, or for a size no window can have.
  static std::optional<WindowSize> Parse(std::string_view text);
  bool operator==(const WindowSize&) const = default;
};

// Smaller than this, nothing on the canvas can be read.
inline constexpr WindowSize SmallestWindow{320, 180};
// Larger than this is no window that a display shows.
inline constexpr WindowSize LargestWindow{16384, 16384};

struct WindowCorner {
  int left = 0;
  int top = 0;
  bool operator==(const WindowCorner&) const = default;
};

// What a window keeps across runs. Its size and corner are those that it has out of full screen.
struct WindowPlace {
  std::optional<WindowSize> size;
  // None leaves the place to the display: centred.
  std::optional<WindowCorner> corner;
  bool isFullscreen = false;
  bool operator==(const WindowPlace&) const = default;
};

// The largest 16:9 size within an area, as large as the smallest window at least.
WindowSize LargestWidescreen(WindowSize area);
// The size made smaller, keeping its shape, until it fits in the area; at least the smallest window.
WindowSize ShrunkToFit(WindowSize size, WindowSize area);
// The display, of those given, that a window's centre lies on; none when it lies on none of them.
std::optional<int> DisplayUnder(const PixelRect& window, const std::vector<PixelRect>& displays);

// The place kept in the current application's preferences. What is missing, or is not what a window can
// have, is left out.
WindowPlace KeptWindowPlace();
void KeepWindowPlace(const WindowPlace& place);

}  // namespace platform
