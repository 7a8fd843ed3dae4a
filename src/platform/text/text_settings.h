// Everything but a rectangle that decides the shape of a text.
#pragma once

#include <string>

#include "platform/assets/assets.h"
#include "platform/ui/alignment.h"

namespace platform {

// Lengths are in canvas units.
struct TextSettings {
  std::string text;
  // Empty means the resource "Fonts/Main".
  Font font;
  double size = 40;
  Align align = Align::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wraps = true;
  bool shrinksToFit = true;
  bool isRich = true;
  double outline = 0;
  // How far below the text its shadow falls.
  double shadow = 0;
  double lineSpacing = 1;

  bool operator==(const TextSettings&) const = default;
};

}  // namespace platform
