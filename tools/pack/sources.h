// The source files of the content: one or more folders laid over each other.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pack/element.h"
#include "platform/io/files.h"

namespace pack {

using platform::FilePath;

// Paths count from the root. Of two files with one path, that of the later root is taken.
class Sources {
 public:
  explicit Sources(const std::vector<FilePath>& roots);

  bool Has(const FilePath& path) const { return files_.contains(path); }
  // At any depth, in order.
  std::vector<FilePath> FilesIn(const FilePath& folder) const;
  // The file as messages name it.
  std::string NameOf(const FilePath& path) const;
  std::string Read(const FilePath& path) const;
  // Parsed once, and kept as long as this object. Throws ContentError.
  const std::vector<Element>& Xml(const FilePath& path);
  // Changes whenever a file is added, removed or written, and reads none of them.
  std::string Listing() const;

 private:
  std::map<FilePath, FilePath> files_;
  std::map<FilePath, std::vector<Element>> parsed_;
};

// The path, size and time of the last change.
std::string DescribeFile(const FilePath& file);

}  // namespace pack
