// The zip file behind a bundle, which stays open as long as any asset from it is in use.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/io/files.h"

struct zip;

namespace platform::detail {

class Archive;
class TreeFile;

struct TemplateData {
  std::string name;
  std::shared_ptr<Archive> archive;
  // In the archive.
  std::string path;
};

// Kinds are the extensions of bundle_format.h. A missing asset comes back empty; a damaged one throws.
class Archive : public std::enable_shared_from_this<Archive> {
 public:
  // Throws std::runtime_error for a file that is missing, damaged or too large.
  explicit Archive(const FilePath& path);

  // For these two, an empty kind stands for all.
  bool Has(std::string_view name, std::string_view kind);
  // Without extensions, and with numbers in their order; only those whose name starts with `prefix`, in any
  // case, when one is given.
  std::vector<std::string> Names(std::string_view kind, std::string_view prefix = "") const;

  Sprite LoadSprite(std::string_view name);
  AudioClip LoadClip(std::string_view name);
  Font LoadFont(std::string_view name);
  Template LoadTemplate(std::string_view name);
  std::optional<std::string> LoadText(std::string_view name);
  // Parsed on first use, and kept: a template is made again and again. A scene is parsed each time, since it
  // is built only as it is shown, and its parsed tree is several times the size of its file; so is a template
  // of a large file, such as a page of rules, which is made only as it is opened.
  std::shared_ptr<const TreeFile> LoadTree(std::string_view name, std::string_view kind);

 private:
  struct Entry {
    std::string name;
    std::string kind;
    std::string comment;
    uint64_t index = 0;
    uint64_t size = 0;
    std::weak_ptr<void> loaded;
    std::shared_ptr<const TreeFile> tree;
  };

  void ListEntries();
  Entry* Find(std::string_view name, std::string_view kind);
  std::string Read(const Entry& entry) const;
  // Everyone who asks while an asset is in use gets the same one.
  template <class Data, class Make>
  std::shared_ptr<Data> Share(std::string_view name, std::string_view kind, Make make);

  std::unique_ptr<zip, void (*)(zip*)> zip_;
  // By the lower-cased name with its extension.
  std::map<std::string, Entry> entries_;
};

// The built-in archive, or else that of an open bundle, which holds the scene; null when none does.
std::shared_ptr<Archive> SceneArchive(std::string_view scene);

}  // namespace platform::detail
