// The layers that order drawing and hit testing, from the back to the front.
#pragma once

#include <array>
#include <string_view>

namespace platform {

inline constexpr std::array<std::string_view, 10> SortingLayers = {
    "Background", "Default",  "Effects", "Top",    "Popups",
    "LevelUp",    "Tutorial", "Overlay", "Errors", "Sheets"};

}  // namespace platform
