/*
 * Keeps a preference with one entry for each saved file and deletes the files that have expired.
 * The constructor loads the entries, Add stamps and stores a new one, and DeleteOlderThan removes
 * old ones. Two helpers for downloads check a target path and tell why a transfer failed.
 */
#include "core/assets/saved_files.h"

#include "core/log/error_manager.h"

namespace core {
namespace {

constexpr auto FileKey = "file";
constexpr auto SavedDateKey = "sd";

std::string TextOf(const Json& entry, std::string_view key) {
  return entry.Has(key) && entry[key].IsString() ? entry[key].AsString() : "";
}

// An entry without a readable date could never expire, so it does at once.
bool IsExpired(const Json& entry, int days) {
  const auto saved = DateTime::TryParse(TextOf(entry, SavedDateKey));
  // An entry whose age equals the limit is still kept.
  return !saved || LocalNow().DaysSince(*saved) > days;
}

// The record holds full paths, so the path is first made relative to the folder. One that leads
// elsewhere is refused by CheckedPath, and nothing is deleted.
void DeleteInside(const FilePath& folder, const FilePath& file) {
  const FilePath name = file.lexically_normal().lexically_relative(folder.lexically_normal());
  if (const auto inside = CheckedPath(folder, (name.empty() ? file : name).string())) RemoveFile(*inside);
}

}  // namespace

std::optional<FilePath> CheckedPath(const FilePath& folder, std::string_view name) {
  auto path = PathInside(folder, name);
  if (!path) ErrorManager::ClientError("Skipping a file outside its folder", name);
  return path;
}

// An empty body counts as a failure, so that no empty file is saved as a bundle.
std::string DownloadFailure(const Transfer& download) {
  if (!download.Error().empty()) return download.Error();
  return download.Body().empty() ? "The file is empty" : "";
}

SavedFiles::SavedFiles(std::string preferenceKey) : preferenceKey_(std::move(preferenceKey)) {
  if (!Preferences::Has(preferenceKey_)) Preferences::SetString(preferenceKey_, "[]");
  const auto record = Json::TryParse(Preferences::GetString(preferenceKey_));
  // A record that cannot be read leaves the entries empty, and the next Add replaces it.
  if (record && record->Has("val") && (*record)["val"].IsArray()) entries = (*record)["val"].Items();
}

void SavedFiles::Add(const FilePath& file, Json entry) {
  entry.Set(FileKey, file.string());
  entry.Set(SavedDateKey, LocalNow().ToString());
  entries.push_back(std::move(entry));
  // Writes the whole list, so entries erased since the last write leave the preference here too.
  Preferences::SetString(preferenceKey_, Json::Array(entries).Dump());
}

// Stops after `most` removals: with five expired entries and a limit of 2, the first two go and
// three stay. The loop moves on by hand, because erase already returns the next entry.
void SavedFiles::DeleteOlderThan(int days, const FilePath& folder, size_t most) {
  size_t removed = 0;
  for (auto entry = entries.begin(); entry != entries.end() && removed < most;) {
    if (!IsExpired(*entry, days)) {
      ++entry;
      continue;
    }
    DeleteInside(folder, TextOf(*entry, FileKey));
    entry = entries.erase(entry);
    ++removed;
  }
}

}  // namespace core
