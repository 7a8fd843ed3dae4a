// PNG and JPEG files, which may be hostile.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/bitmap.h"

namespace platform {

// In pixels, from the header alone. Nothing for a file that is neither kind, is cut short or is too large.
std::optional<Vec2> PictureSize(std::string_view file);
// Whether it may be decoded on another thread than the main one: a PNG, which no shared state decodes.
bool MayDecodeAside(std::string_view file);
// Throws std::runtime_error for a file that cannot be used.
Bitmap DecodePicture(std::string_view file);
// The same, resized as Bitmap::StretchFrom resizes it. A PNG as the packer writes them is resized as it is
// inflated, so that all its own pixels are never held at once.
Bitmap DecodePicture(std::string_view file, int width, int height);
// For an opaque bitmap.
std::string EncodePng(const Bitmap& bitmap);

}  // namespace platform
