/*
 * Reads, writes and compares lists of bundle versions. ParseBundleList rejects an entry without a
 * text name or a numeric version, and ChangedBundles relies on that check, since it reads both
 * from the server's entries without testing them again.
 */
#include "core/assets/bundle_list.h"

#include <algorithm>

#include "core/assets/assets_manager.h"

namespace core {
namespace {

FilePath LocalListPath() { return AssetsManager::AssetsFolderPath() / BundleListFileName; }

// The closure keeps only a view of the name, so the text behind it must outlive the search.
auto Named(std::string_view name) {
  return [name](const Json& entry) { return entry.StringOr("name") == name; };
}

// Versions are compared for difference, not for order: 3 on the device against 2 on the server
// counts as changed. Once the local list has entries, a shipped bundle that is absent from it
// counts as changed too.
bool IsChanged(const Json& entry, const BundleList& local) {
  const std::string& name = entry["name"].AsString();
  if (local.empty()) return !AssetsManager::IsEmbedded(name);
  const auto known = std::ranges::find_if(local, Named(name));
  return known == local.end() || (*known)["version"].AsDouble() != entry["version"].AsDouble();
}

}  // namespace

BundleList ParseBundleList(std::string_view text) {
  BundleList list = Json::Parse(text)["val"].Items();
  for (const Json& entry : list) {
    if (!entry["name"].IsString() || !entry["version"].IsNumber()) {
      throw JsonError("A bundle needs a name and a version: " + entry.Dump());
    }
  }
  return list;
}

BundleList ReadLocalBundleList() {
  const auto text = ReadFile(LocalListPath());
  if (!text) throw std::runtime_error("Could not read " + LocalListPath().string());
  return ParseBundleList(*text);
}

void WriteLocalBundleList(const BundleList& list) { WriteFile(LocalListPath(), Json::Array(list).Dump()); }

BundleList LocalListOrNone() {
  try {
    return ReadLocalBundleList();
  } catch (const std::exception&) {
    return {};
  }
}

BundleList ChangedBundles(const BundleList& server, const BundleList& local) {
  BundleList changed;
  for (const Json& entry : server) {
    if (IsChanged(entry, local)) changed.push_back(entry);
  }
  return changed;
}

BundleList::iterator FindBundle(BundleList& list, std::string_view name) {
  return std::ranges::find_if(list, Named(name));
}

}  // namespace core
