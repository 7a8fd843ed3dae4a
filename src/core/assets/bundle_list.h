// The lists of bundles and their versions: the bucket's, and the device's copy of what it has downloaded.
#pragma once

#include <string_view>
#include <vector>

#include "core/prelude.h"

namespace core {

// Each entry is an object with a "name" and a "version".
using BundleList = std::vector<Json>;

inline constexpr std::string_view BundleListFileName = "AssetBundleInfo.json";

// Takes a bare array, or an object with the array as "val". Throws for anything else.
BundleList ParseBundleList(std::string_view text);
// Both throw: for a list that is missing or damaged, and for one that cannot be written.
BundleList ReadLocalBundleList();
void WriteLocalBundleList(const BundleList& list);
// A damaged list counts as none, so that everything is downloaded again.
BundleList LocalListOrNone();

// The server's entries that are new or have another version. A first run leaves out the shipped bundles.
BundleList ChangedBundles(const BundleList& server, const BundleList& local);
BundleList::iterator FindBundle(BundleList& list, std::string_view name);

}  // namespace core
