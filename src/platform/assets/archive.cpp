/*
 * Opens a zip bundle for reading and hands out its sprites, clips, fonts, templates, texts and
 * trees by name. The constructor checks the limits and lists the entries under lower-cased keys
 * that end in their kind; the loaders look them up through Find and unpack them with Read. Share
 * keeps a weak link to what it made, so an asset still in use is handed out again rather than
 * built anew.
 */
#include "platform/assets/archive.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <cstring>

#include "platform/assets/asset_data.h"
#include "platform/assets/bundle_format.h"
#include "platform/assets/tree_file.h"
#include "platform/base/strings.h"

namespace platform::detail {
namespace {

namespace format = bundle_format;

constexpr uint64_t Megabyte = 1 << 20;
constexpr uint64_t MaxBundleBytes = 256 * Megabyte;
constexpr uint64_t MaxEntryBytes = 16 * Megabyte;
constexpr int64_t MaxEntries = 20000;
constexpr double MaxMeasure = 100000;

constexpr std::array Kinds = {format::Sprite,   format::Clip,  format::Text,
                              format::Template, format::Scene, format::Font};

// "icons/coin.png" becomes "icons/coin". A dot in a folder name does not count: in "v.a/coin" the
// search stops at the slash, and the name stays whole.
std::string_view WithoutExtension(std::string_view name) {
  const size_t dot = name.find_last_of("./");
  // "Prize 1.5" ends in no extension.
  const bool hasExtension = dot != name.npos && name[dot] == '.' && dot + 1 < name.size() &&
                            std::isalpha(static_cast<unsigned char>(name[dot + 1]));
  return hasExtension ? name.substr(0, dot) : name;
}

// Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is returned.
std::string LastName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::vector<float> ReadMeasures(const std::string& comment, size_t count, const std::string& asset) {
  std::vector<float> measures;
  const std::vector<std::string> words = Split(comment, " ");
  for (const std::string& word : words) {
    // An unreadable word becomes -1 and is dropped like other values out of range. The count then
    // falls short and the check below throws, so "64 x" fails where two measures are due.
    const double value = TryParseDouble(word).value_or(-1);
    if (value >= 0 && value <= MaxMeasure) measures.push_back(static_cast<float>(value));
  }
  if (words.size() != count || measures.size() != count) {
    throw std::runtime_error(fmt::format("The measures of \"{}\" are damaged", asset));
  }
  return measures;
}

}  // namespace

Archive::Archive(const FilePath& path) : zip_(nullptr, zip_discard) {
  const std::optional<uint64_t> size = FileSize(path);
  if (!size) throw std::runtime_error("there is no such file");
  if (*size > MaxBundleBytes) throw std::runtime_error("it is too large");
  // An empty file is not opened, so it ends in the same error as a damaged one. The deleter is
  // zip_discard, which closes the archive without writing to it.
  if (*size > 0) zip_.reset(zip_open(path.c_str(), ZIP_RDONLY, nullptr));
  if (!zip_) throw std::runtime_error("it is no whole zip file");
  ListEntries();
}

void Archive::ListEntries() {
  const int64_t count = zip_get_num_entries(zip_.get(), 0);
  if (count > MaxEntries) throw std::runtime_error("it has too many entries");
  uint64_t total = 0;
  for (uint64_t index = 0; index < static_cast<uint64_t>(count); ++index) {
    zip_stat_t stat;
    if (zip_stat_index(zip_.get(), index, 0, &stat) != 0) throw std::runtime_error("an entry is damaged");
    total += stat.size;
    // The entry's own size is tested besides the sum, so a huge size is refused even if the sum
    // wraps round. Entries of unknown kinds count here too, as they are skipped only below.
    if (stat.size > MaxEntryBytes || total > MaxBundleBytes) throw std::runtime_error("it unpacks too large");

    const std::string key = ToLower(stat.name);
    const auto kind = std::ranges::find_if(Kinds, [&](const char* ending) { return key.ends_with(ending); });
    if (kind == Kinds.end()) continue;
    const char* comment = zip_file_get_comment(zip_.get(), index, nullptr, 0);
    // The key is lower-cased and keeps the ending, while the name keeps its case and loses it. Of
    // two entries that differ only in case, the later replaces the earlier.
    entries_[key] = {std::string(stat.name, key.size() - std::strlen(*kind)), *kind, comment ? comment : "",
                     index, stat.size};
  }
}

// Tries the name as given and then without its extension, so a full name such as "Prize 1.5" wins
// and "coin.png" still finds "coin". Letter case does not matter. Null means there is no such
// asset of that kind.
Archive::Entry* Archive::Find(std::string_view name, std::string_view kind) {
  for (const std::string_view stem : {name, WithoutExtension(name)}) {
    const auto found = entries_.find(ToLower(stem).append(kind));
    if (found != entries_.end()) return &found->second;
  }
  return nullptr;
}

std::string Archive::Read(const Entry& entry) const {
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip_.get(), entry.index, 0),
                                                                zip_fclose);
  std::string bytes(entry.size, '\0');
  // Reading on past the end makes libzip test the checksum, and shows an entry that lied about its size.
  char beyond = 0;
  if (!file || zip_fread(file.get(), bytes.data(), entry.size) != static_cast<int64_t>(entry.size) ||
      zip_fread(file.get(), &beyond, 1) != 0) {
    throw std::runtime_error(fmt::format("The asset \"{}\" is damaged", entry.name));
  }
  return bytes;
}

bool Archive::Has(std::string_view name, std::string_view kind) {
  if (!kind.empty()) return Find(name, kind) != nullptr;
  // Without a kind, an asset of any listed kind will do.
  return std::ranges::any_of(Kinds, [&](const char* each) { return Find(name, each) != nullptr; });
}

// The entries of a folder lie together among the lower-cased keys. Each name is lower-cased once, rather than
// at every comparison: a folder of the resources is listed as a table starts.
std::vector<std::string> Archive::Names(std::string_view kind, std::string_view prefix) const {
  const std::string lowerPrefix = ToLower(prefix);
  std::vector<std::pair<std::string, const std::string*>> found;
  for (auto entry = entries_.lower_bound(lowerPrefix);
       entry != entries_.end() && entry->first.starts_with(lowerPrefix); ++entry) {
    const auto& [key, each] = *entry;
    // Cuts the ending off the key, so that it does not take part in the sorting.
    if (kind.empty() || each.kind == kind) found.emplace_back(key.substr(0, each.name.size()), &each.name);
  }
  std::ranges::sort(
      found, [](const auto& a, const auto& b) { return strverscmp(a.first.c_str(), b.first.c_str()) < 0; });
  std::vector<std::string> names;
  names.reserve(found.size());
  for (const auto& [lower, name] : found) names.push_back(*name);
  return names;
}

// Returns null for an unknown name. The cast is right only while each kind is loaded with one Data
// type, as the loaders below do. If make throws, the entry keeps no link and the next call tries
// again.
template <class Data, class Make>
std::shared_ptr<Data> Archive::Share(std::string_view name, std::string_view kind, Make make) {
  Entry* entry = Find(name, kind);
  if (!entry) return nullptr;
  auto data = std::static_pointer_cast<Data>(entry->loaded.lock());
  if (!data) entry->loaded = data = std::make_shared<Data>(make(*entry));
  return data;
}

Sprite Archive::LoadSprite(std::string_view name) {
  return Sprite(Share<SpriteData>(name, format::Sprite, [this](const Entry& entry) {
    // The comment "64 32 4 4 2 2" gives a size of 64 by 32 and the four borders 4, 4, 2 and 2.
    const std::vector<float> m = ReadMeasures(entry.comment, 6, entry.name);
    return SpriteData{.name = LastName(entry.name),
                      .size = {m[0], m[1]},
                      .borders = {m[2], m[3], m[4], m[5]},
                      .read = [self = shared_from_this(), &entry] { return self->Read(entry); }};
  }));
}

AudioClip Archive::LoadClip(std::string_view name) {
  return AudioClip(Share<ClipData>(name, format::Clip, [this](const Entry& entry) {
    return ClipData{.name = LastName(entry.name),
                    .seconds = ReadMeasures(entry.comment, 1, entry.name).front(),
                    .read = [self = shared_from_this(), &entry] { return self->Read(entry); }};
  }));
}

Font Archive::LoadFont(std::string_view name) {
  return Font(Share<FontData>(name, format::Font, [this](const Entry& entry) {
    // The entry holds a path and not the font itself; one that leads out of the font folder is
    // refused.
    const std::optional<FilePath> path = PathInside(format::FontFolder, Read(entry));
    if (!path)
      throw std::runtime_error(fmt::format("The font \"{}\" lies outside the font folder", entry.name));
    return FontData{.path = path->string()};
  }));
}

Template Archive::LoadTemplate(std::string_view name) {
  return Template(Share<TemplateData>(name, format::Template, [this](const Entry& entry) {
    return TemplateData{LastName(entry.name), shared_from_this(), entry.name};
  }));
}

std::optional<std::string> Archive::LoadText(std::string_view name) {
  const Entry* entry = Find(name, format::Text);
  return entry ? std::optional(Read(*entry)) : std::nullopt;
}

// Small trees stay with their entry for as long as the archive lives, unlike the weak links of
// Share. Scenes, and entries above 128 * 1024 = 131072 bytes, are parsed anew at each call.
std::shared_ptr<const TreeFile> Archive::LoadTree(std::string_view name, std::string_view kind) {
  Entry* entry = Find(name, kind);
  if (!entry) return nullptr;
  if (entry->tree) return entry->tree;
  auto tree = std::make_shared<TreeFile>(entry->name, Read(*entry));
  constexpr uint64_t KeptTreeBytes = 128 * 1024;
  if (kind != bundle_format::Scene && entry->size <= KeptTreeBytes) entry->tree = tree;
  return tree;
}

}  // namespace platform::detail
