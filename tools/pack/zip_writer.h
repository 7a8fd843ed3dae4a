// Writes zip files whose bytes depend on nothing but their entries.
#pragma once

#include <string>
#include <vector>

#include "platform/io/files.h"

namespace pack {

struct ZipEntry {
  std::string name;
  std::string bytes;
  std::string comment;
  bool isCompressed = false;
};

// Replaces the file whole or not at all. Throws std::runtime_error.
void WriteZip(const platform::FilePath& file, const std::vector<ZipEntry>& entries);
bool ZipHasEntry(const platform::FilePath& file, const std::string& name);

}  // namespace pack
