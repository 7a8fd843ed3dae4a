// Everything that the sources ask for, worked out but not yet rendered.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pack/element.h"
#include "pack/sources.h"

namespace pack {

struct Asset {
  enum class Kind { Bytes, Picture, Sound };

  Kind kind = Kind::Bytes;
  // The bytes themselves, or the XML to render them from.
  std::string source;
  std::string place;
  // For a picture: its size and borders in canvas units.
  std::string measures;
};

// By the name in the zip file.
using BundlePlan = std::map<std::string, Asset>;

// Both maps go by the path in the output folder.
struct Plan {
  std::map<FilePath, BundlePlan> bundles;
  std::map<FilePath, Asset> files;
  std::vector<std::string> errors;
};

Plan MakePlan(Sources& sources);

}  // namespace pack
