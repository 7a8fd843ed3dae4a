// The preferences of one data folder: an SQLite file, all of whose values are also held in memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/io/files.h"

namespace platform {

class PreferenceStore {
 public:
  struct Sealed {
    std::string bytes;
    bool operator==(const Sealed&) const = default;
  };
  using Value = std::variant<int64_t, double, std::string, Sealed>;

  // A damaged file is set aside and the store starts empty. Throws when the folder is unusable.
  explicit PreferenceStore(const FilePath& folder);
  ~PreferenceStore();

  // Where a damaged file was put when the store was opened.
  const std::optional<FilePath>& SetAsideFile() const { return setAsideFile_; }

  // Null when the key is missing.
  const Value* Find(std::string_view key) const;
  // Every stored key, in order.
  std::vector<std::string> Keys() const;
  void Set(std::string_view key, Value value);
  void Remove(std::string_view key);
  void RemoveAll();

 private:
  struct Database;
  void Open(const FilePath& file);

  std::unique_ptr<Database> database_;
  std::map<std::string, Value, std::less<>> values_;
  std::optional<FilePath> setAsideFile_;
};

}  // namespace platform
