// Reads the tags <size=N>, <color=...> and <b>.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"

namespace platform {

// A stretch of the given text in one style; what is not set is the label's own.
struct TextSpan {
  std::string_view text;
  std::optional<double> size;
  std::optional<Color> color;
  bool isBold = false;
};

// Values may stand in quotes and a tag may be left open. Anything else in angle brackets is plain text.
std::vector<TextSpan> ParseRichText(std::string_view text);

}  // namespace platform
