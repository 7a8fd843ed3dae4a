// What stands behind the asset handles, for the parts of the platform that draw and play them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/geometry.h"

namespace platform::detail {

// Reads the encoded file when it is first needed. Throws when it is damaged.
using ReadBytes = std::function<std::string()>;

struct Borders {
  bool AreSidesOnly() const { return left + right > 0 && top + bottom == 0; }

  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

struct SpriteData {
  std::string name;
  // In canvas units, as are the borders; the file may hold more or fewer pixels.
  Vec2 size;
  // A picture with borders is stretched as nine slices.
  Borders borders;
  ReadBytes read;
};

struct ClipData {
  std::string name;
  double seconds = 0;
  ReadBytes read;
  std::shared_ptr<void> decoded;
};

struct FontData {
  // The font file.
  std::string path;
};

}  // namespace platform::detail
