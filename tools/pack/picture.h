// Renders SVG, with emoji in it, to PNG.
#pragma once

#include <string>

#include "pack/element.h"

namespace pack {

// Throws std::runtime_error.
std::string RenderPicture(Element svg);

}  // namespace pack
