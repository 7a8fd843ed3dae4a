// Brings an output folder up to date with the content's sources.
#pragma once

#include <string>
#include <vector>

#include "platform/io/files.h"

namespace pack {

struct PackOptions {
  // Later ones are laid over earlier ones.
  std::vector<platform::FilePath> sources;
  // Whatever else lies in it is removed, so it must be new, empty, or an earlier output.
  platform::FilePath output;
  // Rendered pictures and sounds by the hash of their source. Several packers may share it.
  platform::FilePath cache;
};

struct PackResult {
  // Each starts with the file and line.
  std::vector<std::string> errors;
  size_t renderedCount = 0;
  size_t writtenCount = 0;
};

PackResult Pack(const PackOptions& options);

}  // namespace pack
