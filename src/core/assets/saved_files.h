// Downloaded files on the device: where they may go, and the dated records by which they expire.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "platform/net/transfer.h"

namespace core {

// The file for a name that came from outside. One that would lead out of the folder is reported and refused.
std::optional<FilePath> CheckedPath(const FilePath& folder, std::string_view name);

// Why a finished download is not worth saving; empty when it is.
std::string DownloadFailure(const Transfer& download);

// A JSON array in one preference, of objects with a file's full path and the local time of its saving.
class SavedFiles {
 public:
  SavedFiles() = default;
  // A record that is missing or damaged starts empty.
  explicit SavedFiles(std::string preferenceKey);

  // Completes the entry and stores the record.
  void Add(const FilePath& file, Json entry = Json::Object());
  // Deletes up to `most` expired files, and none outside `folder`. The next Add stores the shorter record.
  void DeleteOlderThan(int days, const FilePath& folder, size_t most = SIZE_MAX);

  std::vector<Json> entries;

 private:
  std::string preferenceKey_;
};

}  // namespace core
