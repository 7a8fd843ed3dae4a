// Renders tunes in ABC notation and sox recipes to Ogg Vorbis.
#pragma once

#include <string>
#include <string_view>

#include "pack/element.h"

namespace pack {

// The Sound element that an .abc or .sox file stands for.
Element ReadSoundFile(std::string_view text, bool isTune, const std::string& place);
// Throws std::runtime_error.
std::string RenderSound(const Element& sound);
double OggSeconds(std::string_view ogg);

}  // namespace pack
