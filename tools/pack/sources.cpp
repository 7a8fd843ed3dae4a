/*
 * Walks the roots once, at construction, and maps each relative path to the real file behind it.
 * Lookups then go through that map, so a file added later is not seen.
 */
#include "pack/sources.h"

#include <fmt/format.h>

namespace pack {

namespace fs = std::filesystem;

Sources::Sources(const std::vector<FilePath>& roots) {
  for (const FilePath& root : roots) {
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const bool isHidden = entry.path().filename().string().starts_with('.');
      // Assignment replaces an earlier root's entry, which is how later roots win.
      if (entry.is_regular_file() && !isHidden) files_[entry.path().lexically_relative(root)] = entry.path();
    }
  }
}

std::vector<FilePath> Sources::FilesIn(const FilePath& folder) const {
  // Joining with an empty name adds the closing slash, so `art` does not match `artwork/a.xml`.
  const std::string prefix = (folder / "").string();
  std::vector<FilePath> found;
  for (const auto& [path, file] : files_) {
    if (path.native().starts_with(prefix)) found.push_back(path);
  }
  return found;
}

// The path must be a known one: at() throws std::out_of_range otherwise.
std::string Sources::NameOf(const FilePath& path) const { return files_.at(path).string(); }

std::string Sources::Read(const FilePath& path) const {
  auto bytes = platform::ReadFile(files_.at(path));
  if (!bytes) throw ContentError(NameOf(path), "cannot be read");
  return std::move(*bytes);
}

const std::vector<Element>& Sources::Xml(const FilePath& path) {
  const auto found = parsed_.find(path);
  if (found != parsed_.end()) return found->second;
  // References handed out earlier stay valid, since a map does not move its elements when it
  // grows.
  return parsed_.emplace(path, ParseXml(Read(path), NameOf(path))).first->second;
}

std::string Sources::Listing() const {
  std::string listing;
  for (const auto& [path, file] : files_) listing += DescribeFile(file);
  return listing;
}

std::string DescribeFile(const FilePath& file) {
  return fmt::format("{} {} {}\n", file.string(), fs::file_size(file),
                     fs::last_write_time(file).time_since_epoch().count());
}

}  // namespace pack
