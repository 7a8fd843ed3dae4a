#include "platform/io/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowCannotWrite(const FilePath& path, int error) {
  throw std::system_error(error, std::generic_category(), "Cannot write " + path.string());
}

void MakeFolderOf(const FilePath& path) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
}

// Closes `file` in any case. False leaves the reason in errno.
bool WriteAndClose(int file, std::string_view bytes) {
  if (file < 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) break;
    if (written > 0) bytes.remove_prefix(written);
  }
  return close(file) == 0 && bytes.empty();
}

}  // namespace

std::optional<std::string> ReadFile(const FilePath& path) {
  const auto size = FileSize(path);
  if (!size) return std::nullopt;
  std::string bytes(*size, '\0');
  std::ifstream file(path, std::ios::binary);
  if (!file.read(bytes.data(), std::ssize(bytes))) return std::nullopt;
  return bytes;
}

void WriteFile(const FilePath& path, std::string_view bytes, FileAccess access) {
  MakeFolderOf(path);
  const FilePath draft = path.string() + "." + std::to_string(getpid()) + ".part";
  RemoveFile(draft);
  const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
  const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (WriteAndClose(file, bytes) && rename(draft.c_str(), path.c_str()) == 0) return;

  const int error = errno;
  RemoveFile(draft);
  ThrowCannotWrite(path, error);
}

void AppendLine(const FilePath& path, std::string_view line) {
  MakeFolderOf(path);
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (!WriteAndClose(file, std::string(line) + '\n')) ThrowCannotWrite(path, errno);
}

std::optional<uint64_t> FileSize(const FilePath& path) {
  std::error_code error;
  const uint64_t size = fs::file_size(path, error);
  return error ? std::nullopt : std::optional(size);
}

bool RemoveFile(const FilePath& path) { return unlink(path.c_str()) == 0; }

std::optional<FilePath> PathInside(const FilePath& folder, std::string_view name) {
  const FilePath relative(name);
  if (relative.is_absolute() || name.find('\0') != std::string_view::npos) return std::nullopt;
  if (!relative.has_filename() || relative.filename() == ".") return std::nullopt;
  for (const FilePath& step : relative) {
    if (step == "..") return std::nullopt;
  }
  return folder / relative;
}

TemporaryFolder::TemporaryFolder() {
  std::string pattern = fs::temp_directory_path() / "kestrune-XXXXXX";
  if (!mkdtemp(pattern.data())) ThrowCannotWrite(pattern, errno);
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace platform
