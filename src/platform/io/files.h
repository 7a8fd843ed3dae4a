// Whole-file reading and writing, and paths that stay inside their folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using FilePath = std::filesystem::path;

enum class FileAccess { Usual, OwnerOnly };

std::optional<std::string> ReadFile(const FilePath& path);
// Writes the file whole or not at all, making its folder first. Throws when it cannot.
void WriteFile(const FilePath& path, std::string_view bytes, FileAccess access = FileAccess::Usual);
// Appends one line, making the file and its folder first. Throws when it cannot.
void AppendLine(const FilePath& path, std::string_view line);
// Nothing when there is no such regular file.
std::optional<uint64_t> FileSize(const FilePath& path);
// False when there was nothing to remove or it could not be removed.
bool RemoveFile(const FilePath& path);

// `folder`/`name` for a name that came from outside; nothing when it is empty or would lead out of the
// folder.
std::optional<FilePath> PathInside(const FilePath& folder, std::string_view name);

// A fresh folder that is removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const FilePath& Path() const { return path_; }

 private:
  FilePath path_;
};

}  // namespace platform
